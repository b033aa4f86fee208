#include "devserver/core/WorldFile.h"

#include "devserver/core/WorldJournal.h"
#include "engine/core/Log.h"

#include <fmt/core.h>

#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <sstream>
#include <system_error>
#include <thread>
#include <time.h>
#include <unistd.h>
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

using Clock = std::chrono::steady_clock;

// How long another program may hold the world's file as the server starts, before the server gives up.
constexpr std::chrono::milliseconds kLockWait{10'000};
// How often a program that holds the whole file is asked again whether it let go, as the server starts.
constexpr std::chrono::milliseconds kHoldRetry{50};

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

} // namespace

WorldFile::WorldFile(std::filesystem::path file, const WorldTrouble& trouble)
    : m_trouble(trouble), m_file(std::move(file)) {}

bool WorldFile::open() {
    std::string unusable;
    if (!findFile(unusable))
        return false;
    std::error_code error;
    if (const std::filesystem::path folder = m_file.parent_path();
        !folder.empty() && !std::filesystem::is_directory(folder, error)) {
        return m_trouble.cannotStart(
            fmt::format("The world cannot be kept in {}: there is no folder {}.", m_file.string(), folder.string()),
            fmt::format("Make the folder, then start again; or {}.", m_trouble.otherWorld()));
    }
    std::string holder;
    std::string problem;
    m_lock = FileLock::take(m_file, holder, problem);
    if (!m_lock && !holder.empty())
        return inUse(holder);
    if (!m_lock) {
        return m_trouble.cannotStart(
            fmt::format("The world in {} cannot be written: {}.", m_file.string(), problem),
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
            return true;
        }
    }
    if (!unusable.empty() && !refuse(unusable))
        return false;
    return create();
}

bool WorldFile::inUse(const std::string& holder) {
    return m_trouble.cannotStart(
        fmt::format("The world in {} is in use by another server: {}.", m_file.string(), holder),
        fmt::format("Quit that game or stop that server, then start again; or, to play both at once, {}.",
                    m_trouble.otherWorld()));
}

// The file itself, by whatever name: another program that holds all of it has as long to let go as at its opening.
bool WorldFile::holdFile() {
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
        return m_trouble.cannotStart(
            fmt::format("The world in {} is left as it is: it is held by {}, which did not let go of it "
                        "within {} s.",
                        m_file.string(), holder, std::chrono::duration_cast<std::chrono::seconds>(kLockWait).count()),
            fmt::format("Close that program, then start again; or {}.", m_trouble.otherWorld()));
    case FileLock::Hold::Failed:
        return m_trouble.cannotStart(fmt::format("The world in {} cannot be written: {}.", m_file.string(), problem),
                                     fmt::format("Make it writable, then start again; or {}.", m_trouble.otherWorld()));
    }
    if (m_lock->namesOfFile() > 1) {
        return m_trouble.cannotStart(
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
bool WorldFile::findFile(std::string& unusable) {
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
            return m_trouble.cannotStart(
                fmt::format("The world in {} cannot be used: its journal {} is a symbolic link to {}.", named.string(),
                            beside.string(), fs::read_symlink(beside, error).string()),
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
bool WorldFile::openKept(std::string& unusable) {
    std::string reason;
    auto database = sqlite::Database::open(m_file.string(), reason);
    const std::string folder = m_file.parent_path().empty() ? "." : m_file.parent_path().string();
    if (!database || database->isReadOnly() || access(folder.c_str(), W_OK | X_OK) != 0) {
        if (database)
            database->keepAsIs();
        return m_trouble.cannotStart(
            fmt::format("The world in {} cannot be written: {}.", m_file.string(),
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
            return m_trouble.cannotStart(
                fmt::format("The world in {} cannot be {}: {}.", m_file.string(), written ? "read" : "written",
                            trouble),
                fmt::format("Look at the file and its disk, then start again; or {}.", m_trouble.otherWorld()));
        }
        const std::string holder = holderOf(m_file);
        return m_trouble.cannotStart(
            fmt::format("The world in {} is left as it is: it is held by {}, which did not let go of "
                        "it within {} s.",
                        m_file.string(), holder.empty() ? "another program" : holder,
                        std::chrono::duration_cast<std::chrono::seconds>(kLockWait).count()),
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
bool WorldFile::create() {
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
    return m_trouble.cannotStart(
        fmt::format("A new world cannot be made in {}: {}.", m_file.string(), reason),
        fmt::format("Free some room on the disk or make the folder writable, then start again; or {}.",
                    m_trouble.otherWorld()));
}

// Leaves no part of a new world behind that would be taken for a world later.
void WorldFile::forgetCreated() {
    m_database.reset();
    for (std::string_view companion : {std::string_view(), kCompanionSuffixes[0], kCompanionSuffixes[1]}) {
        std::error_code ignored;
        std::filesystem::remove(withSuffix(m_file, companion), ignored);
    }
    if (m_lock)
        m_lock->forget();
}

std::string WorldFile::problemWith(sqlite::Database& database) {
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

bool WorldFile::refuse(const std::string& reason) {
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
        return m_trouble.cannotStart(fmt::format("The world in {} cannot be used ({}), nor moved aside ({}).",
                                                 m_file.string(), reason, error.message()),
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

bool WorldFile::prepare() {
    if (!m_database->execute("PRAGMA journal_mode = WAL") || !m_database->execute("PRAGMA synchronous = NORMAL") ||
        !m_database->execute("PRAGMA wal_autocheckpoint = 0") ||
        // A page that a write frees is not written over as well, which would put every page of a table that is
        // emptied into the journal; what is deleted is still cleared from the pages that are written.
        !m_database->execute("PRAGMA secure_delete = FAST") ||
        // What a transaction changed stays in memory until it is committed, off the step, rather than spill into the
        // journal as it is written: it is cut before it grows past a quarter of this.
        !m_database->execute(fmt::format("PRAGMA cache_size = -{}", WorldJournal::kLimit / 1024).c_str()) ||
        // Begun again, the journal is cut to what leaves room below its limit for the largest transaction.
        !m_database->execute(
            fmt::format("PRAGMA journal_size_limit = {}", WorldJournal::kLimit - WorldJournal::kCutJournal).c_str()))
        return m_trouble.cannotStart(
            fmt::format("The world in {} cannot be opened for writing: {}.", m_file.string(), m_database->trouble()),
            "Make the file and its folder writable, and free some room on the disk, then start again.");
    return true;
}

} // namespace devserver
