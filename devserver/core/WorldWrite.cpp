#include "devserver/core/WorldWrite.h"

#include "devserver/core/Archive.h"
#include "devserver/core/Server.h"
#include "devserver/core/StoreDoor.h"

#include <ctime>
#include <time.h>
#include <utility>

namespace devserver {

struct WorldWrite::Statements {
    sqlite::Statement setWorld;
    sqlite::Statement addAccount;
    sqlite::Statement putRole;
    sqlite::Statement putRolePart;
    sqlite::Statement putWorldPart;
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
    const auto begin = [&] {
        if (!m_writing && (m_writing = m_database.execute("BEGIN")))
            m_pending = {.savedAccounts = m_saved.accounts, .began = server.clock().elapsed()};
        return m_writing;
    };
    std::vector<Role*> touched = StoreDoor::takeChanged(server.accounts());
    if (everything) {
        touched.clear();
        for (Role& role : StoreDoor::roles(server.accounts()))
            touched.push_back(&role);
    }
    m_toWrite.insert(m_toWrite.end(), touched.begin(), touched.end());

    const std::deque<Account>& accounts = StoreDoor::accounts(server.accounts());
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
        if (++m_pending.savedAccounts % 64 == 0 && WorkClock::now() >= deadline)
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
        if (!m_toWrite.empty() && WorkClock::now() >= deadline)
            return spanned();
    }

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
        if (archive.bytes() == saved->second[part])
            continue;
        // The role's row holds what a person reading the file looks for first.
        if (part == KeptParts::kOwnFieldsPart &&
            (!begin() || !m_statements->putRole.bind(1, id)
                              .bind(2, static_cast<std::int64_t>(role.account().id))
                              .bind(3, role.name)
                              .bind(4, std::int64_t{role.career()})
                              .bind(5, std::int64_t{role.level()})
                              .run()))
            return false;
        if (!begin() ||
            !m_statements->putRolePart.bind(1, id).bind(2, parts.roles()[part].name).bind(3, archive.bytes()).run())
            return false;
        m_pending.undo.emplace_back(&saved->second[part], std::exchange(saved->second[part], archive.bytes()));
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

void WorldWrite::committed() {
    m_saved.accounts = m_pending.savedAccounts;
    m_saved.lastId = m_pending.lastId;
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
    for (Role* role : m_pending.reached) {
        m_wholeAgain.insert(role->id());
        m_toWrite.push_back(role);
    }
    m_pending = {};
    m_writing = m_spanned = false;
    return Written::Failed;
}

} // namespace devserver
