/*
 * Brings a saved world back in two stages: rows are read from SQLite into plain memory and tested
 * there, and only then laid over the server just built. load() sets the order: compare the shape,
 * undo a half-written change, read, check, lay over, set refused rows aside. One Kept value
 * travels through these steps, filled by reading, thinned by checking and emptied into the server
 * and the SavedWorld. A returned text ends the load, while an entry in the refused list drops only
 * what it names.
 */
#include "devserver/core/WorldLoad.h"

#include "devserver/core/Archive.h"
#include "devserver/core/Server.h"
#include "devserver/core/StoreDoor.h"
#include "devserver/core/WorldWrite.h"
#include "engine/core/Log.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace devserver {

// A role stays in the list while its refusal is filled in, so that readParts() still finds it for
// its parts; check() removes it once the refusal is reported.
struct WorldLoad::KeptRole {
    RoleId id;
    std::uint64_t account;
    EDT_CAREER career;
    KeptParts::Written parts;
    std::string refusal; // why its row is refused, if it is
    std::string name;    // as its own part holds it
};

// A row with values that no build of the server writes.
struct WorldLoad::Refusal {
    // The order is that of kNames below, which name() indexes by the value; a new table needs its
    // name at the same place there.
    enum class Table { Accounts, Roles, RoleParts, World };
    Table table;
    std::int64_t id;
    std::string what;
    std::string reason;

    // The table that it is set aside beside.
    const char* name() const {
        static constexpr const char* kNames[] = {"accounts", "roles", "role_parts", "world"};
        return kNames[static_cast<int>(table)];
    }
};

// Accounts and roles lie in ascending order of id, as the queries return them, and must stay so:
// binary searches run on them, and the lowest ids are matched by position with what the server
// built.
struct WorldLoad::Kept {
    std::vector<Account> accounts;
    std::vector<KeptRole> roles;
    KeptParts::Written world;
    std::vector<std::map<std::size_t, std::vector<std::byte>>> pieces; // of the parts kept in pieces, by piece
    std::int64_t lastId = 0;
    std::string lastIdText;
    std::vector<Refusal> refused;
    std::unordered_set<std::int64_t> unnumbered; // refused roles whose ids are none
};

WorldLoad::WorldLoad(sqlite::Database& database, const KeptParts& parts, const WorldTrouble& trouble,
                     const std::filesystem::path& file)
    : m_database(database), m_parts(parts), m_trouble(trouble), m_file(file) {}

std::optional<std::uint64_t> WorldLoad::lastId() {
    auto get = m_database.prepare("SELECT value FROM world WHERE key = ?1");
    if (get && get->bind(1, kLastIdKey).step() && get->integer(0) > 0)
        return static_cast<std::uint64_t>(get->integer(0));
    return std::nullopt;
}

std::string WorldLoad::worldText(std::string_view key) {
    auto get = m_database.prepare("SELECT value FROM world WHERE key = ?1");
    return get && get->bind(1, key).step() ? get->text(0) : std::string();
}

std::optional<std::string> WorldLoad::load(Server& server, SavedWorld& saved) {
    // A world written before some of the world-wide parts were kept in pieces holds each of them in its first one.
    const std::string shape = worldText(kShapeKey);
    // A shape that differs from the present one is tried once more, against the shape this build
    // has when the parts that the stored one keeps whole are kept so. If that fits, the load goes
    // on, and shapeToWrite tells the caller that the file still has the earlier shape.
    const bool earlierShape = shape != m_parts.shapeOf(server);
    if (earlierShape && shape != m_parts.shapeOf(server, m_parts.keptWholeIn(shape)))
        return "it was written by another build of the server, which keeps other things or keeps them otherwise";
    // This writes to the file, so it comes after the shape is found to fit; and it comes before
    // read(), which would otherwise take in half of a change.
    if (!takeBackCut())
        return "a large change that it was left in the middle of cannot be taken back";
    Kept kept;
    if (auto problem = read(kept))
        return problem;
    if (auto problem = check(server, kept))
        return problem;
    // No step from here on returns a problem, so whatever can refuse the whole world has to be
    // found in read() or check().
    layOver(server, kept, saved);
    saved.shapeToWrite = earlierShape;
    setAside(kept.refused);
    engine::logInfo("the world is kept in {}: {} accounts and {} roles came back", m_file.string(),
                    StoreDoor::accounts(server.accounts()).size(), StoreDoor::roles(server.accounts()).size());
    return std::nullopt;
}

// Into memory as it stands, with the rows whose values no build of the server writes refused. What only tells of a
// damaged file or of another build is the problem returned.
std::optional<std::string> WorldLoad::read(Kept& kept) {
    if (!readAccounts(kept) || !readRoles(kept))
        return "its tables cannot be read";
    if (auto problem = readParts(kept))
        return problem;
    // SQLite lets a column hold a value of another type, so typeof tells a real integer from text
    // that merely converts to one. A missing row refuses the whole world, a wrong type only this
    // number.
    auto lastId = m_database.prepare("SELECT value, typeof(value) FROM world WHERE key = ?1");
    if (!lastId || !lastId->bind(1, kLastIdKey).step())
        return "its tables cannot be read";
    kept.lastId = lastId->text(1) == "integer" ? lastId->integer(0) : 0;
    kept.lastIdText = lastId->text(0);
    return std::nullopt;
}

bool WorldLoad::readAccounts(Kept& kept) {
    auto rows = m_database.prepare(
        "SELECT id, name, create_time, game_master, typeof(name), typeof(create_time), typeof(game_master) FROM "
        "accounts ORDER BY id");
    if (!rows)
        return false;
    std::unordered_set<std::string> names;
    while (rows->step()) {
        Account account{.id = static_cast<std::uint64_t>(rows->integer(0)),
                        .name = rows->text(1),
                        .createTime = rows->integer(2),
                        .gameMaster = rows->integer(3) == 1};
        // The first condition that holds gives the reason. The name enters the set only once the
        // id is positive and the name is a text that is not empty. Since rows come by id, of two
        // otherwise sound accounts with one name the higher id is refused.
        const char* problem = rows->integer(0) <= 0                             ? "its id is not one"
                              : rows->text(4) != "text" || account.name.empty() ? "it has no name"
                              : !names.insert(account.name).second              ? "its name is another account's"
                              : rows->text(5) != "integer"                      ? "its time of making is not a time"
                              : rows->text(6) != "integer" || (rows->integer(3) != 0 && rows->integer(3) != 1)
                                  ? "whether it is a game master is neither yes nor no"
                                  : nullptr;
        if (problem)
            kept.refused.push_back({Refusal::Table::Accounts, rows->integer(0),
                                    fmt::format("account {} \"{}\"", rows->integer(0), account.name), problem});
        else
            kept.accounts.push_back(std::move(account));
    }
    // The loop ends on an error just as it does after the last row; failed() tells the two apart.
    return !rows->failed();
}

bool WorldLoad::readRoles(Kept& kept) {
    auto rows =
        m_database.prepare("SELECT id, account, career, typeof(account), typeof(career), name, level, typeof(level) "
                           "FROM roles ORDER BY id");
    if (!rows)
        return false;
    while (rows->step()) {
        const std::int64_t id = rows->integer(0);
        const std::int64_t account = rows->integer(1);
        const std::int64_t career = rows->integer(2);
        if (id <= 0) {
            // Its parts are set aside with the parts of no role.
            kept.refused.push_back(
                {Refusal::Table::Roles, id, fmt::format("role {} \"{}\"", id, rows->text(5)), "its id is not one"});
            // readParts() finds no role for the parts of this id; the note here keeps it from
            // reporting them once more as parts of an unknown role.
            kept.unnumbered.insert(id);
            continue;
        }
        // The search sees only accounts that passed, so a refused account takes its roles with it.
        // A negative owner turns into a number above any positive signed id, and so matches none.
        const bool ownerKept =
            rows->text(3) == "integer" &&
            std::ranges::binary_search(kept.accounts, static_cast<std::uint64_t>(account), {}, &Account::id);
        // The career is compared as the wide number that was read, before the cast to the enum, so
        // a value too large for the enum cannot shrink into a playable one.
        const bool heroCareer =
            rows->text(4) == "integer" && std::ranges::find(kPlayableCareers, career) != std::end(kPlayableCareers);
        // Its parts are read still, so that the role's own tell whether it is damaged.
        kept.roles.push_back(
            {.id = static_cast<RoleId>(id),
             .account = static_cast<std::uint64_t>(account),
             .career = static_cast<EDT_CAREER>(career),
             .parts = KeptParts::Written(m_parts.roles().size()),
             .refusal = !ownerKept    ? fmt::format("it belongs to no account that is kept (\"{}\")", rows->text(1))
                        : !heroCareer ? fmt::format("its career \"{}\" is none that a hero can have", rows->text(2))
                        : rows->text(7) != "integer" ? fmt::format("its level \"{}\" is not a number", rows->text(6))
                                                     : std::string(),
             .name = rows->text(5)});
    }
    return !rows->failed();
}

// Each row's bytes go to the slot that its part's name has in m_parts. An unknown part name
// refuses the whole world, while parts without a role cost only themselves. A part without a row
// leaves its slot empty, and check() finds out whether that can be read.
std::optional<std::string> WorldLoad::readParts(Kept& kept) {
    auto roleParts = m_database.prepare("SELECT role, part, state, typeof(role) FROM role_parts");
    auto worldParts = m_database.prepare("SELECT part, state FROM world_parts");
    if (!roleParts || !worldParts)
        return "its tables cannot be read";
    std::unordered_map<std::string, std::size_t> rolePart;
    for (std::size_t part = 0; part < m_parts.roles().size(); ++part)
        rolePart.emplace(m_parts.roles()[part].name, part);
    bool partsOfNoRole = false;
    while (roleParts->step()) {
        const auto id = static_cast<RoleId>(roleParts->integer(0));
        // lower_bound gives the first role whose id is not below this one: with roles 3 and 8, a
        // part of role 5 lands on 8. Hence the comparison of ids further down.
        const auto role = std::ranges::lower_bound(kept.roles, id, {}, &KeptRole::id);
        const auto part = rolePart.find(roleParts->text(1));
        if (part == rolePart.end())
            return fmt::format("it has a part \"{}\" of role {}, which is not one", roleParts->text(1), id);
        const bool ofRole = roleParts->text(3) == "integer";
        if (!ofRole || role == kept.roles.end() || role->id != id) {
            // Those of a refused role go with it.
            if ((!ofRole || !kept.unnumbered.contains(roleParts->integer(0))) && !std::exchange(partsOfNoRole, true))
                kept.refused.push_back({Refusal::Table::RoleParts, 0, "parts of roles that it does not have",
                                        fmt::format("the first is of role \"{}\"", roleParts->text(0))});
            continue;
        }
        const auto state = roleParts->blob(2);
        role->parts[part->second].assign(state.begin(), state.end());
    }

    std::unordered_map<std::string, std::size_t> worldPart;
    for (std::size_t part = 0; part < m_parts.world().size(); ++part)
        worldPart.emplace(m_parts.world()[part].name, part);
    kept.world.resize(m_parts.world().size());
    kept.pieces.resize(m_parts.world().size());
    while (worldParts->step()) {
        const std::string name = worldParts->text(0);
        const auto state = worldParts->blob(1);
        // A part kept in pieces has its first under its own name and the next ones as "name/1", "name/2" and on.
        std::size_t index = 0;
        auto part = worldPart.find(name);
        // The whole name is looked up first, and only a miss is split at its last slash: "name/2"
        // gives the part "name" and the index 2.
        if (const std::size_t slash = name.rfind('/'); part == worldPart.end() && slash != std::string::npos) {
            const std::string_view number = std::string_view(name).substr(slash + 1);
            const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), index);
            part = worldPart.find(name.substr(0, slash));
            // The suffix must be a number to its last character and spell the name that
            // pieceName() makes for it. So "name/2x" is refused, and so is "name/02", which gives
            // 2 but is not written so; otherwise two rows could claim one piece.
            if (error != std::errc() || end != number.data() + number.size() || part == worldPart.end() ||
                !m_parts.world()[part->second].inPieces || KeptParts::pieceName(part->first, index) != name)
                part = worldPart.end();
        }
        if (part == worldPart.end())
            return fmt::format("it has a part \"{}\" of the world, which is not one", name);
        if (m_parts.world()[part->second].inPieces)
            kept.pieces[part->second][index].assign(state.begin(), state.end());
        else
            kept.world[part->second].assign(state.begin(), state.end());
    }
    if (roleParts->failed() || worldParts->failed())
        return "its tables cannot be read";
    // The pieces of a part follow on from the first, with none missing.
    for (std::size_t part = 0; part < m_parts.world().size(); ++part) {
        // The keys are distinct and not negative, so the last one plus one equals the count only
        // without a gap: 0, 1, 2 gives 3 and 3, while 0, 1, 3 gives 4 and 3. A part with no piece
        // at all passes.
        if (!kept.pieces[part].empty() && kept.pieces[part].rbegin()->first + 1 != kept.pieces[part].size())
            return fmt::format("the part \"{}\" of the world is damaged", m_parts.world()[part].name);
    }
    return std::nullopt;
}

// That every part reads back whole, and that the roles' names, as their own parts hold them, are each one role's.
std::optional<std::string> WorldLoad::check(Server& server, Kept& kept) {
    Role sample(server, server.accounts().veteran().account(), 0, "", kCareerFirst);
    for (const KeptRole& role : kept.roles) {
        for (std::size_t part = 0; part < m_parts.roles().size(); ++part) {
            Archive archive(server, Archive::Mode::Checking, role.parts[part]);
            m_parts.roles()[part].keep(sample, archive);
            // A part is whole only if no read failed and no bytes are left over; bytes too many
            // are damage as much as bytes too few.
            if (archive.failed() || !archive.atEnd())
                return fmt::format("the part \"{}\" of role {} is damaged", m_parts.roles()[part].name, role.id);
        }
    }
    for (std::size_t part = 0; part < m_parts.world().size(); ++part) {
        const auto damaged = [&](const std::vector<std::byte>& bytes, const std::function<void(Archive&)>& keep) {
            Archive archive(server, Archive::Mode::Checking, bytes);
            keep(archive);
            return archive.failed() || !archive.atEnd();
        };
        Feature& feature = *m_parts.world()[part].feature;
        const bool isDamaged = m_parts.world()[part].inPieces
                                   ? std::ranges::any_of(kept.pieces[part],
                                                         [&](const auto& piece) {
                                                             return damaged(piece.second, [&](Archive& archive) {
                                                                 feature.keepWorldPiece(piece.first, archive);
                                                             });
                                                         })
                                   : damaged(kept.world[part], [&](Archive& archive) { feature.keepWorld(archive); });
        if (isDamaged)
            return fmt::format("the part \"{}\" of the world is damaged", m_parts.world()[part].name);
    }

    // A name is free again once its role's deletion is final; the one kept first has it.
    std::unordered_set<std::string> names;
    Account& anyone = server.accounts().veteran().account();
    for (KeptRole& role : kept.roles) {
        Role own(server, anyone, role.id, "", kCareerFirst);
        Archive archive(server, Archive::Mode::Reading, role.parts[KeptParts::kOwnFieldsPart]);
        m_parts.roles()[KeptParts::kOwnFieldsPart].keep(own, archive);
        role.name = own.name;
        // The order of the tests matters: a role already refused or gone does not enter the set,
        // and so leaves its name to a later one. If roles 4 and 9 share a name and 4 is gone, 9
        // keeps it; otherwise 9 is refused.
        if (role.refusal.empty() && !own.isGone() && !names.insert(own.name).second)
            role.refusal = "its name is another role's";
    }

    for (KeptRole& role : kept.roles) {
        if (!role.refusal.empty())
            kept.refused.push_back({Refusal::Table::Roles, static_cast<std::int64_t>(role.id),
                                    fmt::format("role {} \"{}\"", role.id, role.name), role.refusal});
    }
    std::erase_if(kept.roles, [](const KeptRole& role) { return !role.refusal.empty(); });

    // What every world begins with is not one of the rows that a world may lose.
    const std::size_t builtAccounts = StoreDoor::accounts(server.accounts()).size();
    // Ids show whether a refused row was a built one. With two built accounts and account 2
    // refused, the second one kept has a higher id, say 3, and 2 <= 3 refuses the world; with 1
    // and 2 kept, a refused 7 passes. The sizes are tested first, so that the indexes below are in
    // range.
    if (kept.accounts.size() < builtAccounts || kept.roles.size() < StoreDoor::builtRoles(server) ||
        (!kept.refused.empty() && std::ranges::any_of(kept.refused, [&](const Refusal& refusal) {
            // Every start's roles were the first to be written, and so have the lowest ids.
            return refusal.table != Refusal::Table::RoleParts && refusal.id > 0 &&
                   refusal.id <= static_cast<std::int64_t>(refusal.table == Refusal::Table::Accounts
                                                               ? kept.accounts[builtAccounts - 1].id
                                                               : kept.roles[StoreDoor::builtRoles(server) - 1].id);
        })))
        return "it lacks the accounts or roles that every world begins with";

    // The next id is past every one that the world holds.
    std::uint64_t highest = 0;
    for (const Account& account : kept.accounts)
        highest = std::max(highest, account.id);
    for (const KeptRole& role : kept.roles)
        highest = std::max(highest, role.id);
    // The last id may equal the highest, being the last one given out. With 40 the highest, a
    // stored 38 is refused and 40 takes its place.
    if (kept.lastId <= 0 || static_cast<std::uint64_t>(kept.lastId) < highest) {
        // This entry names no row, so setAside() moves nothing for it, but its presence makes
        // layOver() save a last id of 0.
        kept.refused.push_back({Refusal::Table::World, 0, fmt::format("a last id \"{}\"", kept.lastIdText),
                                "it is not past every id that the world holds, which go on after the highest"});
        kept.lastId = static_cast<std::int64_t>(highest);
    }
    return std::nullopt;
}

// The world that was just built takes the ids that it had when it was kept, and what the store held is read into it.
void WorldLoad::layOver(Server& server, Kept& kept, SavedWorld& saved) {
    Accounts& accounts = server.accounts();
    const std::size_t builtAccounts = StoreDoor::accounts(accounts).size();
    // Pointers to the accounts are held while more are added, so an account must keep its address
    // when others join.
    std::unordered_map<std::uint64_t, Account*> owners;
    for (std::size_t i = 0; i < kept.accounts.size(); ++i) {
        Account& account = i < builtAccounts ? StoreDoor::restoreBuilt(accounts, i, kept.accounts[i])
                                             : StoreDoor::restoreAccount(accounts, std::move(kept.accounts[i]));
        owners.emplace(account.id, &account);
    }
    for (std::size_t i = 0; i < kept.roles.size(); ++i) {
        const KeptRole& role = kept.roles[i];
        // Built roles are given only their id here; the rest of them comes with their parts below.
        // For the others at() finds the owner, since roles without a kept account were refused.
        if (i < StoreDoor::builtRoles(server))
            StoreDoor::restoreBuilt(accounts, StoreDoor::roles(accounts)[i], role.id);
        else
            StoreDoor::restoreRole(accounts, *owners.at(role.account), role.id, role.name, role.career);
    }
    // A second loop, so that all roles stand under their kept ids before the first part is read.
    // It counts on the server's roles being in the same order as the kept ones.
    for (std::size_t i = 0; i < kept.roles.size(); ++i) {
        Role& role = StoreDoor::roles(accounts)[i];
        for (std::size_t part = 0; part < m_parts.roles().size(); ++part) {
            Archive archive(server, Archive::Mode::Reading, kept.roles[i].parts[part]);
            m_parts.roles()[part].keep(role, archive);
        }
        StoreDoor::forgetChanges(role);
        saved.roles[role.id()] = std::move(kept.roles[i].parts);
    }
    saved.pieces.assign(m_parts.world().size(), {});
    for (std::size_t part = 0; part < m_parts.world().size(); ++part) {
        Feature& feature = *m_parts.world()[part].feature;
        if (!m_parts.world()[part].inPieces) {
            Archive archive(server, Archive::Mode::Reading, kept.world[part]);
            feature.keepWorld(archive);
            continue;
        }
        // The indexes run in order and without a gap, as readParts() made sure, so a piece's place
        // in saved.pieces is its index. Its bytes are moved out only after they have been read.
        for (auto& [index, bytes] : kept.pieces[part]) {
            Archive archive(server, Archive::Mode::Reading, bytes);
            feature.keepWorldPiece(index, archive);
            saved.pieces[part].emplace_back(std::move(bytes));
        }
    }
    saved.world = std::move(kept.world);
    for (std::size_t part = 0; part < m_parts.world().size(); ++part) {
        Feature& feature = *m_parts.world()[part].feature;
        // Changes noted while the parts were read are taken and dropped, since the file holds them
        // already. This must come before the comparison below, whose marks would be lost
        // otherwise.
        StoreDoor::takeWorldChange(feature);
        StoreDoor::takeWorldPieceChanges(feature);
        if (!m_parts.world()[part].inPieces)
            continue;
        // A piece that the feature lists otherwise than the file holds it is written again: one of an earlier build
        // that held all of the part in one, or one that lost a role which did not come back.
        for (std::size_t index = 0; index < feature.worldPieces(); ++index) {
            Archive archive(server, Archive::Mode::Writing);
            feature.keepWorldPiece(index, archive);
            // The size is tested first, since a piece beyond the file's has nothing to compare
            // with. If the file holds one piece and the feature now lists three, pieces 1 and 2
            // are marked for this, and piece 0 if its bytes differ.
            if (index >= saved.pieces[part].size() || *saved.pieces[part][index] != archive.bytes())
                StoreDoor::markWorldPiece(feature, index);
        }
    }

    const auto lastId = static_cast<std::uint64_t>(kept.lastId);
    StoreDoor::reserveIds(server, lastId);
    // A refused last id is written again.
    saved.lastId =
        std::ranges::any_of(kept.refused, [](const Refusal& refusal) { return refusal.table == Refusal::Table::World; })
            ? 0
            : lastId;
    saved.accounts = StoreDoor::accounts(accounts).size();
}

// A refused row is moved into a table of its own beside the one that it was in, where it stays as it was, so that the
// next start does not meet it again and what replaces it is not refused in its place.
void WorldLoad::setAside(const std::vector<Refusal>& refused) {
    if (refused.empty())
        return;
    // A window tells a player of a few, in a player's words; the log tells of every one, with its table and why.
    constexpr std::size_t kToldRows = 3;
    const auto told = [](const Refusal& refusal) {
        // What names it ends with its name in quotes.
        const std::string name = refusal.what.substr(std::min(refusal.what.find('"'), refusal.what.size()));
        switch (refusal.table) {
        case Refusal::Table::Accounts: return fmt::format("The account {} could not be brought back.", name);
        case Refusal::Table::Roles: return fmt::format("The hero {} could not be brought back.", name);
        case Refusal::Table::RoleParts: return std::string("Some of what heroes had could not be brought back.");
        case Refusal::Table::World: return std::string("A count that the world keeps was wrong, and is set right.");
        }
        return std::string();
    };
    std::string happened;
    for (const Refusal& refusal : refused) {
        engine::logError("The world in {} has {}, which is refused: {}.{} The rest of the world comes back.",
                         m_file.string(), refusal.what, refusal.reason,
                         refusal.table == Refusal::Table::World
                             ? ""
                             : fmt::format(" It is kept in the table refused_{}.", refusal.name()));
        if (&refusal - refused.data() < static_cast<std::ptrdiff_t>(kToldRows))
            happened += (happened.empty() ? "" : " ") + told(refusal);
    }
    if (refused.size() > kToldRows)
        happened += fmt::format(" Nor could {} more, which the log names.", refused.size() - kToldRows);
    happened += " What could not is kept aside, untouched, and the log tells why.";
    m_trouble.notice(WorldNotice::Kind::PartRefused, happened, "The rest of the world is played as it was kept.");
    // One transaction covers the copies and the deletions, so a failure cannot leave a row deleted
    // but not copied. After the first failure moved stays false, and the later statements are not
    // run.
    bool moved = m_database.execute("BEGIN");
    for (const Refusal::Table table : {Refusal::Table::Accounts, Refusal::Table::Roles}) {
        const std::string name = Refusal{.table = table}.name();
        // WHERE 0 matches no row, so only the columns are copied, with one more for the reason. A
        // table from an earlier start is used again, and the INSERT below fits it only while the
        // columns still agree.
        const std::string create = fmt::format(
            "CREATE TABLE IF NOT EXISTS refused_{0} AS SELECT *, '' AS refused_because FROM {0} WHERE 0", name);
        moved = moved && m_database.execute(create.c_str());
        auto copy =
            m_database.prepare(fmt::format("INSERT INTO refused_{0} SELECT *, ?2 FROM {0} WHERE id = ?1", name));
        auto remove = m_database.prepare(fmt::format("DELETE FROM {} WHERE id = ?1", name));
        moved = moved && copy && remove;
        for (const Refusal& refusal : refused) {
            if (moved && refusal.table == table)
                moved = copy->bind(1, refusal.id).bind(2, refusal.reason).run() && remove->bind(1, refusal.id).run();
        }
    }
    // Comes after the refused roles are deleted, so that one condition catches both their parts
    // and the stray ones from before.
    moved = moved &&
            m_database.execute("CREATE TABLE IF NOT EXISTS refused_role_parts AS SELECT *, '' AS refused_because "
                               "FROM role_parts WHERE 0") &&
            m_database.execute("INSERT INTO refused_role_parts SELECT *, 'it is of no role that is kept' FROM "
                               "role_parts WHERE role NOT IN (SELECT id FROM roles)") &&
            m_database.execute("DELETE FROM role_parts WHERE role NOT IN (SELECT id FROM roles)") &&
            m_database.execute("COMMIT");
    if (!moved) {
        m_database.execute("ROLLBACK");
        engine::logError(
            "The refused rows could not be moved aside in {}: {}. They are refused again at the next start.",
            m_file.string(), m_database.lastError());
    }
}

// A world left with only a part of a cut change is put back as it was before the change, in one transaction.
bool WorldLoad::takeBackCut() {
    auto get = m_database.prepare("SELECT value FROM world WHERE key = ?1");
    if (!get)
        return false;
    // The row's presence is the mark of an unfinished change, and its value is the id from which
    // on accounts are removed again. With no such row there is nothing to undo, which counts as
    // success.
    const bool unfinished = get->bind(1, kUnfinishedKey).step();
    const std::int64_t newFrom = unfinished ? get->integer(0) : 0;
    get.reset();
    if (!unfinished)
        return true;
    // A saved part with a NULL state did not exist before the change and is deleted; the others
    // get their former bytes back. Roles go the same way by their kept flag, 0 for new and 1 for
    // earlier. The saved rows are forgotten in the same transaction, so a stop halfway leaves them
    // for the next start to begin again.
    const bool back = m_database.execute("BEGIN") &&
                      m_database.execute(fmt::format("DELETE FROM accounts WHERE id >= {}", newFrom).c_str()) &&
                      m_database.execute(R"(
DELETE FROM role_parts WHERE (role, part) IN (SELECT role, part FROM unfinished_parts WHERE state IS NULL);
INSERT OR REPLACE INTO role_parts SELECT role, part, state FROM unfinished_parts WHERE state IS NOT NULL;
DELETE FROM roles WHERE id IN (SELECT id FROM unfinished_roles WHERE kept = 0);
INSERT OR REPLACE INTO roles SELECT id, account, name, career, level FROM unfinished_roles WHERE kept = 1;
)") && WorldWrite::forgetUnfinished(m_database) &&
                      m_database.execute("COMMIT");
    if (!back) {
        m_database.execute("ROLLBACK");
        return false;
    }
    engine::logInfo("the world in {} was left in the middle of a large change, which no player was told of; it is "
                    "back as it was before it",
                    m_file.string());
    return true;
}

} // namespace devserver
