#include "devserver/core/Store.h"

#include "devserver/core/Server.h"
#include "devserver/core/StoreDoor.h"
#include "devserver/core/WorldLoad.h"
#include "engine/core/Log.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <fcntl.h>
#include <future>
#include <mutex>
#include <sstream>
#include <stop_token>
#include <system_error>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <unordered_set>
#include <utility>

namespace devserver {
namespace {

// "QMW1" in the file's header, so that any other SQLite file is told apart from a world.
constexpr std::int64_t kApplicationId = 0x514D5731;
// The layout of the tables. What the features keep inside the blobs is told apart by its shape instead.
constexpr std::int64_t kFormat = 1;

constexpr const char* kSchema = R"(
BEGIN;
CREATE TABLE world (key TEXT PRIMARY KEY, value BLOB NOT NULL);
CREATE TABLE accounts (
    id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, create_time INTEGER NOT NULL, game_master INTEGER NOT NULL);
CREATE TABLE roles (
    id INTEGER PRIMARY KEY, account INTEGER NOT NULL REFERENCES accounts (id), name TEXT NOT NULL,
    career INTEGER NOT NULL, level INTEGER NOT NULL);
CREATE TABLE role_parts (
    role INTEGER NOT NULL REFERENCES roles (id), part TEXT NOT NULL, state BLOB NOT NULL, PRIMARY KEY (role, part))
    WITHOUT ROWID;
CREATE TABLE world_parts (part TEXT PRIMARY KEY, state BLOB NOT NULL);
COMMIT;
)";

// How long another program may hold the world's file as the server starts, before the server gives up.
constexpr std::chrono::milliseconds kLockWait{10'000};
// How often a program that holds the whole file is asked again whether it let go, as the server starts.
constexpr std::chrono::milliseconds kHoldRetry{50};
// How long the server waits for the file to take its last write as it ends, and how often it tries meanwhile.
constexpr std::chrono::milliseconds kLastWriteWait{10'000};
constexpr std::chrono::milliseconds kLastWriteRetry{100};
// The longest that a step spends writing; what is left waits for the next step, in the same transaction.
constexpr std::chrono::microseconds kWriteSlice{1'500};

std::string utcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    return std::string(text, std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts));
}

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    return std::filesystem::path(file.string() + std::string(suffix));
}

// SQLite's check names the database before what it found, a line each.
std::string firstFinding(const std::string& verdict) {
    std::istringstream lines(verdict);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && !line.starts_with("***"))
            return line;
    }
    return verdict;
}

std::int64_t secondsOf(ServerClock::Duration time) {
    return std::chrono::duration_cast<std::chrono::seconds>(time).count();
}

} // namespace

struct Store::Statements {
    sqlite::Statement setWorld;
    sqlite::Statement addAccount;
    sqlite::Statement putRole;
    sqlite::Statement putRolePart;
    sqlite::Statement putWorldPart;
};

Store::Store(std::filesystem::path file, const ServerOptions& options)
    : m_trouble(options.onWorldNotice, options.otherWorld), m_file(std::move(file)) {}

Store::~Store() = default;

std::unique_ptr<Store> Store::open(const std::filesystem::path& file, const ServerOptions& options) {
    std::unique_ptr<Store> store(new Store(file, options));
    return store->openFile() ? std::move(store) : nullptr;
}

bool Store::openFile() {
    std::string unusable;
    if (!findFile(unusable))
        return false;
    std::error_code error;
    if (const std::filesystem::path folder = m_file.parent_path();
        !folder.empty() && !std::filesystem::is_directory(folder, error)) {
        return cannotStart(
            fmt::format("The world cannot be kept in {}: there is no folder {}.", m_file.string(), folder.string()),
            fmt::format("Make the folder, then start again; or {}.", m_trouble.otherWorld()));
    }
    std::string holder;
    std::string problem;
    m_lock = FileLock::take(m_file, holder, problem);
    if (!m_lock && !holder.empty())
        return inUse(holder);
    if (!m_lock) {
        return cannotStart(fmt::format("The world in {} cannot be written: {}.", m_file.string(), problem),
                           fmt::format("Make its folder writable, then start again; or {}.", m_trouble.otherWorld()));
    }
    // Even a file that is refused is held first, since it may be another server's new world.
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(m_file, error)) && !holdFile())
        return false;
    if (unusable.empty() && std::filesystem::exists(m_file, error)) {
        if (!openKept(unusable))
            return false;
        if (unusable.empty()) {
            m_holdsWorld = true;
            return prepare();
        }
    }
    if (!unusable.empty() && !refuse(unusable))
        return false;
    return create() && prepare();
}

bool Store::inUse(const std::string& holder) {
    return cannotStart(
        fmt::format("The world in {} is in use by another server: {}.", m_file.string(), holder),
        fmt::format("Quit that game or stop that server, then start again; or, to play both at once, {}.",
                    m_trouble.otherWorld()));
}

// The file itself, by whatever name: another program that holds all of it has as long to let go as at its opening.
bool Store::holdFile() {
    const Clock::time_point until = Clock::now() + kLockWait;
    std::string holder;
    std::string problem;
    FileLock::Hold hold = FileLock::Hold::Held;
    while ((hold = m_lock->holdFile(m_file, holder, problem)) == FileLock::Hold::Held && Clock::now() < until)
        std::this_thread::sleep_for(kHoldRetry);
    switch (hold) {
    case FileLock::Hold::Taken: break;
    case FileLock::Hold::InUse: return inUse(holder);
    case FileLock::Hold::Held:
        return cannotStart(fmt::format("The world in {} is left as it is: it is held by {}, which did not let go of it "
                                       "within {} s.",
                                       m_file.string(), holder, secondsOf(kLockWait)),
                           fmt::format("Close that program, then start again; or {}.", m_trouble.otherWorld()));
    case FileLock::Hold::Failed:
        return cannotStart(fmt::format("The world in {} cannot be written: {}.", m_file.string(), problem),
                           fmt::format("Make it writable, then start again; or {}.", m_trouble.otherWorld()));
    }
    if (m_lock->namesOfFile() > 1) {
        return cannotStart(
            fmt::format("The world in {} has another name as well, a hard link. Each name would have a journal of its "
                        "own, and a server on the other name would damage the world.",
                        m_file.string()),
            fmt::format("Remove the other name (find -samefile {} lists them), then start again; or {}.",
                        m_file.string(), m_trouble.otherWorld()));
    }
    return true;
}

// A link to a world is followed to it, and its journal and lock lie beside that. A link that leads to no file is
// unusable like any other thing in the file's place.
bool Store::findFile(std::string& unusable) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path named = m_file;
    if (fs::is_symlink(named, error)) {
        const fs::path target = fs::read_symlink(named, error);
        const fs::path real = fs::canonical(named, error);
        if (error || !fs::is_regular_file(real, error)) {
            unusable = fmt::format("it is a symbolic link to {}, which is not a file", target.string());
            return true;
        }
        m_file = real;
    }
    for (std::string_view companion : kCompanionSuffixes) {
        const fs::path beside = withSuffix(m_file, companion);
        if (fs::is_symlink(beside, error)) {
            return cannotStart(fmt::format("The world in {} cannot be used: its journal {} is a symbolic link to {}.",
                                           named.string(), beside.string(), fs::read_symlink(beside, error).string()),
                               "Remove the link, or put the file that it leads to in its place, then start again.");
        }
    }
    const fs::file_status status = fs::symlink_status(m_file, error);
    if (fs::is_directory(status))
        unusable = "it is a folder";
    else if (fs::exists(status) && !fs::is_regular_file(status))
        unusable = "it is not a file";
    else if (fs::is_regular_file(status) && fs::file_size(m_file, error) == 0 && !error)
        unusable = "it is empty";
    return true;
}

// Unusable when it is no world of this server's; false when it cannot be opened or written as it is, which is no
// fault of the world's.
bool Store::openKept(std::string& unusable) {
    std::string reason;
    auto database = sqlite::Database::open(m_file.string(), reason);
    const std::string folder = m_file.parent_path().empty() ? "." : m_file.parent_path().string();
    if (!database || database->isReadOnly() || access(folder.c_str(), W_OK | X_OK) != 0) {
        if (database)
            database->keepAsIs();
        return cannotStart(fmt::format("The world in {} cannot be written: {}.", m_file.string(),
                                       database ? "the file or its folder is read-only" : reason),
                           fmt::format("Make them writable, then start again; or {}.", m_trouble.otherWorld()));
    }
    // Another program may hold the file for a moment; it has that long to let go. One that only writes to it, and
    // lets it be read, is waited for as long, since a server that cannot write would only seem to keep its world.
    database->setBusyTimeout(kLockWait);
    reason = problemWith(*database);
    const bool written = !reason.empty() || (database->execute("BEGIN IMMEDIATE") && database->execute("ROLLBACK"));
    if (!written || (!reason.empty() && sqlite::Database::isFileTrouble(database->lastCode()))) {
        const bool held = database->troubleKind() == sqlite::Database::Trouble::Held;
        const std::string trouble = database->trouble();
        database->keepAsIs();
        database.reset();
        if (!held) {
            return cannotStart(
                fmt::format("The world in {} cannot be {}: {}.", m_file.string(), written ? "read" : "written",
                            trouble),
                fmt::format("Look at the file and its disk, then start again; or {}.", m_trouble.otherWorld()));
        }
        const std::string holder = holderOf(m_file);
        return cannotStart(fmt::format("The world in {} is left as it is: it is held by {}, which did not let go of "
                                       "it within {} s.",
                                       m_file.string(), holder.empty() ? "another program" : holder,
                                       secondsOf(kLockWait)),
                           fmt::format("Close that program, then start again; or {}.", m_trouble.otherWorld()));
    }
    if (!reason.empty()) {
        database->keepAsIs();
        unusable = reason;
        return true;
    }
    database->setBusyTimeout({});
    m_database = std::move(database);
    return true;
}

// Made with no rights for others, and removed again when it cannot be made whole.
bool Store::create() {
    // A journal left without its database would be taken for the new one's.
    for (std::string_view companion : kCompanionSuffixes) {
        std::error_code ignored;
        std::filesystem::remove(withSuffix(m_file, companion), ignored);
    }
    const int made = ::open(m_file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (made >= 0)
        ::close(made);
    if (!holdFile()) {
        if (made >= 0)
            forgetCreated();
        return false;
    }
    std::string reason;
    auto database = sqlite::Database::open(m_file.string(), reason);
    const std::string identity =
        fmt::format("PRAGMA application_id = {}; PRAGMA user_version = {};", kApplicationId, kFormat);
    if (database && database->execute("PRAGMA journal_mode = WAL") && database->execute(identity.c_str()) &&
        database->execute(kSchema)) {
        m_database = std::move(database);
        return true;
    }
    if (database)
        reason = database->trouble();
    database.reset();
    forgetCreated();
    return cannotStart(fmt::format("A new world cannot be made in {}: {}.", m_file.string(), reason),
                       fmt::format("Free some room on the disk or make the folder writable, then start again; or {}.",
                                   m_trouble.otherWorld()));
}

// Leaves no part of a new world behind that would be taken for a world later.
void Store::forgetCreated() {
    m_journal.stop();
    m_statements.reset();
    m_database.reset();
    for (std::string_view companion : {std::string_view(), kCompanionSuffixes[0], kCompanionSuffixes[1]}) {
        std::error_code ignored;
        std::filesystem::remove(withSuffix(m_file, companion), ignored);
    }
    if (m_lock)
        m_lock->forget();
}

std::string Store::problemWith(sqlite::Database& database) {
    auto integrity = database.prepare("PRAGMA quick_check");
    if (!integrity || !integrity->step())
        return fmt::format("it is not a database that SQLite can read ({})", database.lastError());
    if (const std::string verdict = integrity->text(0); verdict != "ok")
        return fmt::format("it is damaged ({})", firstFinding(verdict));
    auto identity = database.prepare("PRAGMA application_id");
    if (!identity || !identity->step() || identity->integer(0) != kApplicationId)
        return "it is an SQLite database, but not a world of this server";
    auto format = database.prepare("PRAGMA user_version");
    if (!format || !format->step() || format->integer(0) != kFormat)
        return fmt::format("it is a world of format {}, and this server keeps format {}",
                           format ? format->integer(0) : 0, kFormat);
    return {};
}

bool Store::refuse(const std::string& reason) {
    m_journal.stop();
    m_statements.reset();
    if (m_database)
        m_database->keepAsIs();
    m_database.reset();
    m_holdsWorld = false;

    std::filesystem::path aside = withSuffix(m_file, ".refused-" + utcStamp());
    std::error_code error;
    for (int again = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, error)); ++again)
        aside = withSuffix(m_file, fmt::format(".refused-{}-{}", utcStamp(), again));
    std::filesystem::rename(m_file, aside, error);
    if (error) {
        return cannotStart(fmt::format("The world in {} cannot be used ({}), nor moved aside ({}).", m_file.string(),
                                       reason, error.message()),
                           "Move it away, then start again.");
    }
    m_lock->letGoOfFile();
    for (std::string_view companion : kCompanionSuffixes) {
        std::error_code ignored;
        if (std::filesystem::exists(withSuffix(m_file, companion), ignored))
            std::filesystem::rename(withSuffix(m_file, companion), withSuffix(aside, companion), ignored);
    }
    m_refusedFile = aside;
    const std::string toDo = "A world that another build wrote plays again with that build, renamed back.";
    engine::logError("The world in {} could not be used: {}. It is kept, untouched, as {}, and a new world begins. {}",
                     m_file.string(), reason, aside.string(), toDo);
    m_trouble.notice(WorldNotice::Kind::Refused,
                     fmt::format("The world could not be used: {}. It is kept as {}, and a new world begins.", reason,
                                 aside.string()),
                     toDo);
    return true;
}

bool Store::prepare() {
    if (!m_database->execute("PRAGMA journal_mode = WAL") || !m_database->execute("PRAGMA synchronous = NORMAL") ||
        !m_database->execute("PRAGMA wal_autocheckpoint = 0") ||
        !m_database->execute(fmt::format("PRAGMA journal_size_limit = {}", kJournalLimit).c_str()))
        return cannotStart(
            fmt::format("The world in {} cannot be opened for writing: {}.", m_file.string(), m_database->trouble()),
            "Make the file and its folder writable, and free some room on the disk, then start again.");
    auto setWorld = m_database->prepare("INSERT OR REPLACE INTO world (key, value) VALUES (?1, ?2)");
    auto addAccount = m_database->prepare(
        "INSERT OR REPLACE INTO accounts (id, name, create_time, game_master) VALUES (?1, ?2, ?3, ?4)");
    auto putRole = m_database->prepare(
        "INSERT OR REPLACE INTO roles (id, account, name, career, level) VALUES (?1, ?2, ?3, ?4, ?5)");
    auto putRolePart = m_database->prepare("INSERT OR REPLACE INTO role_parts (role, part, state) VALUES (?1, ?2, ?3)");
    auto putWorldPart = m_database->prepare("INSERT OR REPLACE INTO world_parts (part, state) VALUES (?1, ?2)");
    if (!setWorld || !addAccount || !putRole || !putRolePart || !putWorldPart)
        return false;
    m_statements =
        std::make_unique<Statements>(Statements{std::move(*setWorld), std::move(*addAccount), std::move(*putRole),
                                                std::move(*putRolePart), std::move(*putWorldPart)});
    return true;
}

bool Store::attach(Server& server) {
    m_parts.emplace(server);
    if (m_holdsWorld) {
        WorldLoad load(*m_database, *m_parts, m_trouble, m_file);
        const std::optional<std::string> problem = load.load(server, m_saved);
        if (!problem) {
            m_journal.start(m_file);
            return true;
        }
        if (sqlite::Database::isFileTrouble(m_database->lastCode())) {
            const WorldTrouble::Failure failure = WorldTrouble::failureOf(*m_database, m_file);
            return cannotStart(
                fmt::format("The world in {} cannot be read, and is left as it is: {}.", m_file.string(), failure.what),
                fmt::format("{} Then start again; or {}.", failure.toDo, m_trouble.otherWorld()));
        }
        // The refused world's ids stay taken, as far as they can be read.
        StoreDoor::reserveIds(server, load.lastId().value_or(0));
        if (!refuse(*problem) || !create() || !prepare())
            return false;
    }
    if (!saveAll(server)) {
        forgetCreated();
        return cannotStart(
            fmt::format("A new world cannot be written to {}: {}.", m_file.string(), m_trouble.failure().what),
            fmt::format("Free some room on the disk, then start again; or {}.", m_trouble.otherWorld()));
    }
    m_journal.start(m_file);
    return true;
}

bool Store::saveAll(Server& server) {
    m_saved = {};
    return write(server, true, WorkClock::time_point::max()) == Written::All;
}

void Store::save(Server& server) {
    if (!m_database)
        return;
    const ServerClock::Duration now = server.clock().elapsed();
    Written written = awaitCommit(false);
    if (written == Written::All && m_trouble.mayTry(now)) {
        // While the journal is copied so that it can begin again, what changed stays marked, and waits.
        if (!m_writing && m_journal.holdsWrites())
            return void(m_behind = true);
        written = write(server, false, WorkClock::now() + kWriteSlice);
    } else if (written == Written::All) {
        return;
    }
    // While the file cannot take a write, players hear of it rather than wait for it.
    m_behind = written == Written::Partly;
    if (written == Written::All)
        m_trouble.wrote(m_file, now);
    else if (written == Written::Failed)
        m_trouble.failed(m_file, now);
}

// Nothing that it loses was told to a player, whose answers waited for it; but a lock of a few seconds, or a disk
// freed in time, loses nothing at all.
bool Store::saveLast(Server& server) {
    if (!m_database)
        return true;
    const Clock::time_point until = Clock::now() + kLastWriteWait;
    for (bool waited = false;; waited = true) {
        const ServerClock::Duration now = server.clock().elapsed();
        if (awaitCommit(true) == Written::All &&
            write(server, false, WorkClock::time_point::max()) != Written::Failed &&
            awaitCommit(true) == Written::All) {
            m_behind = false;
            m_trouble.wrote(m_file, now);
            return true;
        }
        if (Clock::now() >= until)
            break;
        if (!waited)
            engine::logError("The world cannot be written to {} as the server ends: {}. The server waits up to {} s "
                             "for the file to take it.",
                             m_file.string(), m_trouble.failure().what, secondsOf(kLastWriteWait));
        std::this_thread::sleep_for(kLastWriteRetry);
    }
    const ServerClock::Duration now = server.clock().elapsed();
    const std::optional<ServerClock::Duration> since = m_trouble.failingSince();
    const std::string lost =
        since ? fmt::format("its last {} s", secondsOf(now - *since)) : std::string("its last step");
    engine::logError("The world could not be written to {} as the server ended: {}. What changed in {} is lost; no "
                     "player was told that it was done.",
                     m_file.string(), m_trouble.failure().what, lost);
    return false;
}

// Partly while the commit that runs beside the steps has not ended, and is not to be waited for.
Store::Written Store::awaitCommit(bool wait) {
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
Store::Written Store::write(Server& server, bool everything, WorkClock::time_point deadline) {
    const auto begin = [&] {
        if (!m_writing && (m_writing = m_database->execute("BEGIN")))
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
        if (!writeRole(server, role, whole, begin)) {
            m_pending.reached.push_back(&role);
            return abandon();
        }
        if (!m_toWrite.empty() && WorkClock::now() >= deadline)
            return spanned();
    }

    m_saved.world.resize(m_parts->world().size());
    const bool wholeWorld = everything || std::exchange(m_worldAgain, false);
    for (std::size_t part = 0; part < m_parts->world().size(); ++part) {
        if (!StoreDoor::takeWorldChange(*m_parts->world()[part].feature) && !wholeWorld)
            continue;
        Archive archive(server, Archive::Mode::Writing);
        m_parts->world()[part].feature->keepWorld(archive);
        if (archive.bytes() == m_saved.world[part])
            continue;
        if (!begin() || !m_statements->putWorldPart.bind(1, m_parts->world()[part].name).bind(2, archive.bytes()).run())
            return abandon();
        m_pending.undo.emplace_back(&m_saved.world[part], std::exchange(m_saved.world[part], archive.bytes()));
    }
    if (server.lastId() != m_saved.lastId) {
        if (!begin() ||
            !m_statements->setWorld.bind(1, kLastIdKey).bind(2, static_cast<std::int64_t>(server.lastId())).run())
            return abandon();
    }
    if (everything &&
        (!begin() ||
         !m_statements->setWorld.bind(1, kShapeKey).bind(2, std::string_view(m_parts->shapeOf(server))).run()))
        return abandon();
    m_pending.lastId = server.lastId();
    if (!m_writing)
        return Written::All;
    // A transaction that took several steps to write takes long to commit too, and is committed beside the steps.
    if (m_spanned) {
        m_commit = std::async(std::launch::async, [this] { return m_database->execute("COMMIT"); });
        return Written::Partly;
    }
    if (!m_database->execute("COMMIT"))
        return abandon();
    committed();
    return Written::All;
}

// The parts of a role that were reached since it was last written, or all of them, where they changed.
bool Store::writeRole(Server& server, Role& role, bool whole, const std::function<bool()>& begin) {
    const auto id = static_cast<std::int64_t>(role.id());
    auto [saved, isNew] = m_saved.roles.try_emplace(role.id(), m_parts->roles().size());
    bool reached = false;
    for (std::size_t part = 0; part < m_parts->roles().size(); ++part) {
        if (!whole && !isNew && !KeptParts::isReached(role, m_parts->roles()[part]))
            continue;
        Archive archive(server, Archive::Mode::Writing);
        m_parts->roles()[part].keep(role, archive);
        if (archive.bytes() == saved->second[part])
            continue;
        // The role's row holds what a person reading the file looks for first.
        if (part == kOwnFieldsPart && (!begin() || !m_statements->putRole.bind(1, id)
                                                        .bind(2, static_cast<std::int64_t>(role.account().id))
                                                        .bind(3, role.name)
                                                        .bind(4, std::int64_t{role.career()})
                                                        .bind(5, std::int64_t{role.level()})
                                                        .run()))
            return false;
        if (!begin() ||
            !m_statements->putRolePart.bind(1, id).bind(2, m_parts->roles()[part].name).bind(3, archive.bytes()).run())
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

Store::WorkClock::time_point Store::WorkClock::now() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return time_point(std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec));
}

Store::Written Store::spanned() {
    m_spanned = true;
    return Written::Partly;
}

void Store::committed() {
    m_saved.accounts = m_pending.savedAccounts;
    m_saved.lastId = m_pending.lastId;
    m_pending = {};
    m_writing = m_spanned = false;
    ++m_commits;
    m_journal.wrote(m_file);
}

// What the failed transaction wrote is looked at again, whole, by the next write.
Store::Written Store::abandon() {
    // What the transaction held has waited since it began, which may be some steps ago.
    m_trouble.met(*m_database, m_file, m_writing ? std::optional(m_pending.began) : std::nullopt);
    if (m_database->inTransaction())
        m_database->execute("ROLLBACK");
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
