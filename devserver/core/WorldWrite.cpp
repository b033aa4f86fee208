#include "devserver/core/WorldWrite.h"

#include "devserver/core/Archive.h"
#include "devserver/core/Server.h"
#include "devserver/core/StoreDoor.h"

#include <fmt/core.h>

#include <ctime>
#include <limits>
#include <time.h>
#include <utility>

namespace devserver {
namespace {

// Rows of a change too large for the journal are written in transactions of this many bytes of the journal at most,
// so that the journal, copied into the file between them, stays under its limit. A row takes a page of its own in the
// journal at worst, as when one part of every role changes.
constexpr std::size_t kCutJournal = WorldJournal::kCutJournal;
constexpr std::size_t kRowInJournal = 4096;
// A change to this many roles may be cut so; a smaller one is always written in one transaction.
constexpr std::size_t kCutRoles = 256;
// What a cut change replaced, while it is written (see kUnfinishedKey).
constexpr const char* kUnfinishedSchema = R"(
CREATE TABLE IF NOT EXISTS unfinished_roles (
    id INTEGER PRIMARY KEY, account INTEGER, name TEXT, career INTEGER, level INTEGER, kept INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS unfinished_parts (
    role INTEGER NOT NULL, part TEXT NOT NULL, state BLOB, PRIMARY KEY (role, part)) WITHOUT ROWID;
)";

} // namespace

struct WorldWrite::Statements {
    sqlite::Statement setWorld;
    sqlite::Statement addAccount;
    sqlite::Statement putRole;
    sqlite::Statement putRolePart;
    sqlite::Statement putWorldPart;
    // Made with the tables that they write to, as a change is first cut.
    std::optional<sqlite::Statement> keepRole;
    std::optional<sqlite::Statement> keepPart;
};

std::unique_ptr<WorldWrite> WorldWrite::prepare(sqlite::Database& database, WorldTrouble& trouble,
                                                WorldJournal& journal, const std::filesystem::path& file) {
    auto setWorld = database.prepare("INSERT OR REPLACE INTO world (key, value) VALUES (?1, ?2)");
    auto addAccount = database.prepare(
        "INSERT OR REPLACE INTO accounts (id, name, create_time, game_master) VALUES (?1, ?2, ?3, ?4)");
    auto putRole =
        database.prepare("INSERT OR REPLACE INTO roles (id, account, name, career, level) VALUES (?1, ?2, ?3, ?4, ?5)");
    auto putRolePart = database.prepare("INSERT OR REPLACE INTO role_parts (role, part, state) VALUES (?1, ?2, ?3)");
    auto putWorldPart = database.prepare("INSERT OR REPLACE INTO world_parts (part, state) VALUES (?1, ?2)");
    if (!setWorld || !addAccount || !putRole || !putRolePart || !putWorldPart)
        return nullptr;
    return std::unique_ptr<WorldWrite>(new WorldWrite(
        database,
        std::make_unique<Statements>(Statements{std::move(*setWorld), std::move(*addAccount), std::move(*putRole),
                                                std::move(*putRolePart), std::move(*putWorldPart)}),
        trouble, journal, file));
}

WorldWrite::WorldWrite(sqlite::Database& database, std::unique_ptr<Statements> statements, WorldTrouble& trouble,
                       WorldJournal& journal, const std::filesystem::path& file)
    : m_database(database), m_statements(std::move(statements)), m_trouble(trouble), m_journal(journal), m_file(file) {}

// A commit that runs beside the steps is waited for, as its future goes.
WorldWrite::~WorldWrite() = default;

bool WorldWrite::saveAll(Server& server, const KeptParts& parts) {
    m_saved = {};
    return write(server, parts, true, WorkClock::time_point::max()) == Written::All;
}

// Partly while the commit that runs beside the steps has not ended, and is not to be waited for.
WorldWrite::Written WorldWrite::awaitCommit(bool wait) {
    if (!m_commit.valid())
        return Written::All;
    if (!wait && m_commit.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return Written::Partly;
    if (!m_commit.get())
        return abandon();
    committed();
    return Written::All;
}

// One transaction, which stays open across steps until all that changed is in it, so that a kill leaves the file as
// the last whole write left it. The store's record of what the file holds is taken back with a transaction that
// fails, which leaves every change that it met to be written by a later one.
WorldWrite::Written WorldWrite::write(Server& server, const KeptParts& parts, bool everything,
                                      WorkClock::time_point deadline) {
    const std::deque<Account>& accounts = StoreDoor::accounts(server.accounts());
    std::vector<Role*> touched = StoreDoor::takeChanged(server.accounts());
    if (everything) {
        touched.clear();
        for (Role& role : StoreDoor::roles(server.accounts()))
            touched.push_back(&role);
    }
    m_toWrite.insert(m_toWrite.end(), touched.begin(), touched.end());

    const auto begin = [&] {
        if (m_writing)
            return true;
        if (!(m_writing = m_database.execute("BEGIN")))
            return false;
        m_pending = {.savedAccounts = m_saved.accounts, .began = server.clock().elapsed()};
        // Whether it may be cut is known as it begins, since what it replaces is kept from its first row on.
        if (!m_cutting && !everything && m_toWrite.size() + (accounts.size() - m_saved.accounts) >= kCutRoles) {
            const std::int64_t newFrom = m_saved.accounts < accounts.size()
                                             ? static_cast<std::int64_t>(accounts[m_saved.accounts].id)
                                             : std::numeric_limits<std::int64_t>::max();
            m_cutting = m_pending.startsCut = m_database.execute(kUnfinishedSchema) &&
                                              m_statements->setWorld.bind(1, kUnfinishedKey).bind(2, newFrom).run();
            // What failed is rolled back by the caller.
            return m_cutting;
        }
        return true;
    };

    while ((m_writing ? m_pending.savedAccounts : m_saved.accounts) < accounts.size()) {
        if (!begin())
            return abandon();
        const Account& account = accounts[m_pending.savedAccounts];
        if (!m_statements->addAccount.bind(1, static_cast<std::int64_t>(account.id))
                 .bind(2, account.name)
                 .bind(3, account.createTime)
                 .bind(4, std::int64_t{account.gameMaster})
                 .run())
            return abandon();
        m_pending.journal += account.name.size() + kRowInJournal / 64;
        if (++m_pending.savedAccounts < accounts.size() && m_cutting && m_pending.journal >= kCutJournal)
            return cut();
        if (m_pending.savedAccounts % 64 == 0 && WorkClock::now() >= deadline)
            return spanned();
    }

    while (!m_toWrite.empty()) {
        Role& role = *m_toWrite.front();
        m_toWrite.pop_front();
        const bool whole = everything || m_wholeAgain.erase(role.id()) > 0;
        if (!whole && !StoreDoor::isChanged(role))
            continue;
        if (!writeRole(server, parts, role, whole, begin)) {
            m_pending.reached.push_back(&role);
            return abandon();
        }
        if (!m_toWrite.empty() && m_cutting && m_pending.journal >= kCutJournal)
            return cut();
        if (!m_toWrite.empty() && WorkClock::now() >= deadline)
            return spanned();
    }
    if (m_cutting && (!begin() || !finishCut()))
        return abandon();

    m_saved.world.resize(parts.world().size());
    const bool wholeWorld = everything || std::exchange(m_worldAgain, false);
    for (std::size_t part = 0; part < parts.world().size(); ++part) {
        if (!StoreDoor::takeWorldChange(*parts.world()[part].feature) && !wholeWorld)
            continue;
        Archive archive(server, Archive::Mode::Writing);
        parts.world()[part].feature->keepWorld(archive);
        if (archive.bytes() == m_saved.world[part])
            continue;
        if (!begin() || !m_statements->putWorldPart.bind(1, parts.world()[part].name).bind(2, archive.bytes()).run())
            return abandon();
        m_pending.undo.emplace_back(&m_saved.world[part], std::exchange(m_saved.world[part], archive.bytes()));
    }
    if (server.lastId() != m_saved.lastId) {
        if (!begin() ||
            !m_statements->setWorld.bind(1, kLastIdKey).bind(2, static_cast<std::int64_t>(server.lastId())).run())
            return abandon();
    }
    if (everything &&
        (!begin() || !m_statements->setWorld.bind(1, kShapeKey).bind(2, std::string_view(parts.shapeOf(server))).run()))
        return abandon();
    m_pending.lastId = server.lastId();
    if (!m_writing)
        return Written::All;
    // A transaction that took several steps to write takes long to commit too, and is committed beside the steps.
    if (m_spanned) {
        m_commit = std::async(std::launch::async, [this] { return m_database.execute("COMMIT"); });
        return Written::Partly;
    }
    if (!m_database.execute("COMMIT"))
        return abandon();
    committed();
    return Written::All;
}

// The parts of a role that were reached since it was last written, or all of them, where they changed.
bool WorldWrite::writeRole(Server& server, const KeptParts& parts, Role& role, bool whole,
                           const std::function<bool()>& begin) {
    const auto id = static_cast<std::int64_t>(role.id());
    auto [saved, isNew] = m_saved.roles.try_emplace(role.id(), parts.roles().size());
    bool reached = false;
    for (std::size_t part = 0; part < parts.roles().size(); ++part) {
        if (!whole && !isNew && !KeptParts::isReached(role, parts.roles()[part]))
            continue;
        Archive archive(server, Archive::Mode::Writing);
        parts.roles()[part].keep(role, archive);
        // A role of which the store holds no record is written whole, as the file may hold anything of it.
        if (!isNew && archive.bytes() == saved->second[part])
            continue;
        if (!begin() || (m_cutting && !keepReplaced(id, parts.roles()[part].name)))
            return false;
        // The role's row holds what a person reading the file looks for first.
        if (part == KeptParts::kOwnFieldsPart && (!m_statements->putRole.bind(1, id)
                                                       .bind(2, static_cast<std::int64_t>(role.account().id))
                                                       .bind(3, role.name)
                                                       .bind(4, std::int64_t{role.career()})
                                                       .bind(5, std::int64_t{role.level()})
                                                       .run()))
            return false;
        if (!m_statements->putRolePart.bind(1, id).bind(2, parts.roles()[part].name).bind(3, archive.bytes()).run())
            return false;
        saved->second[part] = archive.bytes();
        // What it replaced is kept beside it, of about the same size, in rows that lie together.
        // A role's new rows lie together; a row that replaces one may take a page of its own.
        m_pending.journal +=
            archive.bytes().size() * (m_cutting ? 2 : 1) + (isNew ? kRowInJournal / 64 : kRowInJournal);
        reached = true;
    }
    if (reached)
        m_pending.reached.push_back(&role);
    // Listing the fields reached them all again.
    StoreDoor::forgetChanges(role);
    return true;
}

WorldWrite::WorkClock::time_point WorldWrite::WorkClock::now() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return time_point(std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec));
}

WorldWrite::Written WorldWrite::spanned() {
    m_spanned = true;
    return Written::Partly;
}

// Only what the change replaced first is kept: a world left with a part of it goes back to before all of it.
bool WorldWrite::keepReplaced(std::int64_t role, std::string_view part) {
    if (!m_statements->keepRole) {
        m_statements->keepRole = m_database.prepare(
            "INSERT OR IGNORE INTO unfinished_roles SELECT ?1, account, name, career, level, 1 FROM roles WHERE id = "
            "?1 "
            "UNION ALL SELECT ?1, NULL, NULL, NULL, NULL, 0 WHERE NOT EXISTS (SELECT 1 FROM roles WHERE id = ?1)");
        m_statements->keepPart = m_database.prepare(
            "INSERT OR IGNORE INTO unfinished_parts (role, part, state) VALUES (?1, ?2, (SELECT state FROM role_parts "
            "WHERE role = ?1 AND part = ?2))");
        if (!m_statements->keepRole || !m_statements->keepPart) {
            m_statements->keepRole.reset();
            m_statements->keepPart.reset();
            return false;
        }
    }
    return m_statements->keepRole->bind(1, role).run() && m_statements->keepPart->bind(1, role).bind(2, part).run();
}

// A change too large for the journal in one transaction is committed in several, between whole roles. That is safe,
// since no answer goes out until the last of them is in, and since the file is whole at every commit: each holds whole
// roles, the accounts before the roles of theirs, and what it replaced, which the next start puts back before it
// reads the world (WorldLoad); the world-wide state and the last id go in with the last. A kill between two of them
// so takes back the whole change, and nothing that a player saw confirmed.
WorldWrite::Written WorldWrite::cut() {
    m_commit = std::async(std::launch::async, [this] { return m_database.execute("COMMIT"); });
    return Written::Partly;
}

// In the last transaction of a cut change, which makes the whole of it the world's.
bool WorldWrite::finishCut() {
    m_pending.finishesCut = true;
    return forgetUnfinished(m_database);
}

bool WorldWrite::forgetUnfinished(sqlite::Database& database) {
    return database.execute("DELETE FROM unfinished_roles; DELETE FROM unfinished_parts;") &&
           database.execute(fmt::format("DELETE FROM world WHERE key = '{}'", kUnfinishedKey).c_str());
}

void WorldWrite::committed() {
    m_saved.accounts = m_pending.savedAccounts;
    // A cut is committed before the last id is written.
    if (m_pending.lastId != 0)
        m_saved.lastId = m_pending.lastId;
    if (m_pending.finishesCut)
        m_cutting = false;
    m_pending = {};
    m_writing = m_spanned = false;
    ++m_commits;
    m_journal.wrote(m_file);
}

// What the failed transaction wrote is looked at again, whole, by the next write.
WorldWrite::Written WorldWrite::abandon() {
    // What the transaction held has waited since it began, which may be some steps ago.
    m_trouble.met(m_database, m_file, m_writing ? std::optional(m_pending.began) : std::nullopt);
    if (m_database.inTransaction())
        m_database.execute("ROLLBACK");
    for (auto undo = m_pending.undo.rbegin(); undo != m_pending.undo.rend(); ++undo)
        *undo->first = std::move(undo->second);
    m_worldAgain = true;
    // A cut change of which nothing is in yet begins again as it did.
    if (m_pending.startsCut) {
        m_cutting = false;
        m_statements->keepRole.reset();
        m_statements->keepPart.reset();
    }
    // The writer's record of a role that it wrote is forgotten rather than taken back part by part: a write of many
    // roles would otherwise keep a copy of each, and move them all each time their list grows.
    for (Role* role : m_pending.reached) {
        m_saved.roles.erase(role->id());
        m_wholeAgain.insert(role->id());
        m_toWrite.push_back(role);
    }
    m_pending = {};
    m_writing = m_spanned = false;
    return Written::Failed;
}

} // namespace devserver
