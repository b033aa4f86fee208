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
    m_writer.reset();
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
    m_writer.reset();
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
    m_writer = WorldWrite::prepare(*m_database, m_trouble, m_journal, m_file);
    return m_writer != nullptr;
}

bool Store::attach(Server& server) {
    m_parts.emplace(server);
    if (m_holdsWorld) {
        WorldLoad load(*m_database, *m_parts, m_trouble, m_file);
        const std::optional<std::string> problem = load.load(server, m_writer->saved());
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
    if (!m_writer->saveAll(server, *m_parts)) {
        forgetCreated();
        return cannotStart(
            fmt::format("A new world cannot be written to {}: {}.", m_file.string(), m_trouble.failure().what),
            fmt::format("Free some room on the disk, then start again; or {}.", m_trouble.otherWorld()));
    }
    m_journal.start(m_file);
    return true;
}

void Store::save(Server& server) {
    if (!m_database)
        return;
    const ServerClock::Duration now = server.clock().elapsed();
    using Written = WorldWrite::Written;
    Written written = m_writer->awaitCommit(false);
    if (written == Written::All && m_trouble.mayTry(now)) {
        // While the journal is copied so that it can begin again, what changed stays marked, and waits.
        if (!m_writer->isWriting() && m_journal.holdsWrites())
            return void(m_behind = true);
        written = m_writer->write(server, *m_parts, false, WorldWrite::WorkClock::now() + kWriteSlice);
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
        using Written = WorldWrite::Written;
        if (m_writer->awaitCommit(true) == Written::All &&
            m_writer->write(server, *m_parts, false, WorldWrite::WorkClock::time_point::max()) != Written::Failed &&
            m_writer->awaitCommit(true) == Written::All) {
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

} // namespace devserver
