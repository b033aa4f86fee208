#include "devserver/core/Store.h"

#include "devserver/core/Server.h"
#include "devserver/core/StoreDoor.h"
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

constexpr std::chrono::milliseconds kCheckpointInterval{500};
// How long another program may hold the world's file as the server starts, before the server gives up.
constexpr std::chrono::milliseconds kLockWait{10'000};
// How often a program that holds the whole file is asked again whether it let go, as the server starts.
constexpr std::chrono::milliseconds kHoldRetry{50};
// While the file cannot take a write, how often one is tried.
constexpr ServerClock::Duration kRetryInterval{500};
// How long the server waits for the file to take its last write as it ends, and how often it tries meanwhile.
constexpr std::chrono::milliseconds kLastWriteWait{10'000};
constexpr std::chrono::milliseconds kLastWriteRetry{100};
// The longest that a step spends writing; what is left waits for the next step, in the same transaction.
constexpr std::chrono::microseconds kWriteSlice{1'500};
// The longest that writes wait for it to be copied, on a disk too slow for it.
constexpr std::chrono::seconds kJournalCopyWait{1};

constexpr std::string_view kShapeKey = "shape";
constexpr std::string_view kLastIdKey = "last id";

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

// A role's place changes with every step it takes, and so has a part of its own.
void keepPlace(Role& role, Archive& archive) {
    archive(role.position);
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

std::string textOf(const std::vector<std::byte>& bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

} // namespace

struct Store::Statements {
    sqlite::Statement setWorld;
    sqlite::Statement getWorld;
    sqlite::Statement addAccount;
    sqlite::Statement putRole;
    sqlite::Statement putRolePart;
    sqlite::Statement putWorldPart;
};

struct Store::KeptRole {
    RoleId id;
    std::uint64_t account;
    EDT_CAREER career;
    Parts parts;
    std::string refusal; // why its row is refused, if it is
    std::string name;    // as its own part holds it
};

// A row with values that no build of the server writes.
struct Store::Refusal {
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

struct Store::Kept {
    std::vector<Account> accounts;
    std::vector<KeptRole> roles;
    Parts world;
    std::int64_t lastId = 0;
    std::string lastIdText;
    std::vector<Refusal> refused;
    std::unordered_set<std::int64_t> unnumbered; // refused roles whose ids are none
};

Store::Store(std::filesystem::path file, const ServerOptions& options)
    : m_file(std::move(file)), m_onNotice(options.onWorldNotice), m_otherWorld(options.otherWorld) {}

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
            fmt::format("Make the folder, then start again; or {}.", m_otherWorld));
    }
    std::string holder;
    std::string problem;
    m_lock = FileLock::take(m_file, holder, problem);
    if (!m_lock && !holder.empty())
        return inUse(holder);
    if (!m_lock) {
        return cannotStart(fmt::format("The world in {} cannot be written: {}.", m_file.string(), problem),
                           fmt::format("Make its folder writable, then start again; or {}.", m_otherWorld));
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
    return cannotStart(fmt::format("The world in {} is in use by another server: {}.", m_file.string(), holder),
                       fmt::format("Quit that game or stop that server, then start again; or, to play both at once, {}.",
                                   m_otherWorld));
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
                           fmt::format("Close that program, then start again; or {}.", m_otherWorld));
    case FileLock::Hold::Failed:
        return cannotStart(fmt::format("The world in {} cannot be written: {}.", m_file.string(), problem),
                           fmt::format("Make it writable, then start again; or {}.", m_otherWorld));
    }
    if (m_lock->namesOfFile() > 1) {
        return cannotStart(
            fmt::format("The world in {} has another name as well, a hard link. Each name would have a journal of its "
                        "own, and a server on the other name would damage the world.",
                        m_file.string()),
            fmt::format("Remove the other name (find -samefile {} lists them), then start again; or {}.",
                        m_file.string(), m_otherWorld));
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
                           fmt::format("Make them writable, then start again; or {}.", m_otherWorld));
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
            return cannotStart(fmt::format("The world in {} cannot be {}: {}.", m_file.string(),
                                           written ? "read" : "written", trouble),
                               fmt::format("Look at the file and its disk, then start again; or {}.", m_otherWorld));
        }
        const std::string holder = holderOf(m_file);
        return cannotStart(fmt::format("The world in {} is left as it is: it is held by {}, which did not let go of "
                                       "it within {} s.",
                                       m_file.string(), holder.empty() ? "another program" : holder,
                                       secondsOf(kLockWait)),
                           fmt::format("Close that program, then start again; or {}.", m_otherWorld));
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
    return cannotStart(
        fmt::format("A new world cannot be made in {}: {}.", m_file.string(), reason),
        fmt::format("Free some room on the disk or make the folder writable, then start again; or {}.", m_otherWorld));
}

// Leaves no part of a new world behind that would be taken for a world later.
void Store::forgetCreated() {
    m_checkpoints = {};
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
    m_checkpoints = {};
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
    notice(WorldNotice::Kind::Refused,
           fmt::format("The world could not be used: {}. It is kept as {}, and a new world begins.", reason,
                       aside.string()),
           toDo);
    return true;
}

bool Store::cannotStart(const std::string& happened, const std::string& toDo) {
    engine::logError("{} The server does not start. {}", happened, toDo);
    notice(WorldNotice::Kind::CannotStart, happened, toDo);
    return false;
}

void Store::notice(WorldNotice::Kind kind, const std::string& happened, const std::string& toDo) const {
    if (m_onNotice)
        m_onNotice({kind, happened, toDo});
}

bool Store::prepare() {
    if (!m_database->execute("PRAGMA journal_mode = WAL") || !m_database->execute("PRAGMA synchronous = NORMAL") ||
        !m_database->execute("PRAGMA wal_autocheckpoint = 0") ||
        !m_database->execute(fmt::format("PRAGMA journal_size_limit = {}", kJournalLimit).c_str()))
        return cannotStart(
            fmt::format("The world in {} cannot be opened for writing: {}.", m_file.string(), m_database->trouble()),
            "Make the file and its folder writable, and free some room on the disk, then start again.");
    auto setWorld = m_database->prepare("INSERT OR REPLACE INTO world (key, value) VALUES (?1, ?2)");
    auto getWorld = m_database->prepare("SELECT value FROM world WHERE key = ?1");
    auto addAccount = m_database->prepare(
        "INSERT OR REPLACE INTO accounts (id, name, create_time, game_master) VALUES (?1, ?2, ?3, ?4)");
    auto putRole = m_database->prepare(
        "INSERT OR REPLACE INTO roles (id, account, name, career, level) VALUES (?1, ?2, ?3, ?4, ?5)");
    auto putRolePart = m_database->prepare("INSERT OR REPLACE INTO role_parts (role, part, state) VALUES (?1, ?2, ?3)");
    auto putWorldPart = m_database->prepare("INSERT OR REPLACE INTO world_parts (part, state) VALUES (?1, ?2)");
    if (!setWorld || !getWorld || !addAccount || !putRole || !putRolePart || !putWorldPart)
        return false;
    m_statements = std::make_unique<Statements>(Statements{std::move(*setWorld), std::move(*getWorld),
                                                           std::move(*addAccount), std::move(*putRole),
                                                           std::move(*putRolePart), std::move(*putWorldPart)});
    return true;
}

void Store::startCheckpoints() {
    m_checkpoints = std::jthread([this, file = m_file.string()](const std::stop_token& stop) {
        std::string reason;
        auto database = sqlite::Database::open(file, reason);
        if (!database)
            return engine::logError("the world's journal cannot be copied into {}: {}", file, reason);
        // Passive: it copies what no one is writing at the moment, and never waits for the server.
        auto checkpoint = database->prepare("PRAGMA wal_checkpoint(PASSIVE)");
        if (!checkpoint)
            return;
        bool failing = false;
        std::unique_lock lock(m_journalMutex);
        while (true) {
            m_journalWake.wait_for(lock, stop, kCheckpointInterval, [this] { return m_copyJournal; });
            if (stop.stop_requested())
                return;
            m_copyJournal = false;
            // The writes wait from before this copy begins, so that nothing but another reader keeps it from being
            // whole.
            const bool judged = m_journalCopy == JournalCopy::Awaited;
            lock.unlock();
            // Its row: whether it was blocked, the pages in the journal, and how many of them are copied.
            const bool copied = checkpoint->step();
            const bool whole =
                copied && checkpoint->integer(0) == 0 && checkpoint->integer(1) == checkpoint->integer(2);
            checkpoint->run();
            if (judged)
                m_journalCopy = whole ? JournalCopy::Whole : JournalCopy::Blocked;
            // What it cannot copy stays in the journal; that is told once as it begins and once as it ends.
            if (copied == failing) {
                failing = !copied;
                if (failing)
                    engine::logError("The world's journal cannot be copied into {}: {}. It grows until it can.", file,
                                     database->trouble());
                else
                    engine::logInfo("the world's journal is copied into {} again", file);
            }
            lock.lock();
        }
    });
}

bool Store::attach(Server& server) {
    m_roleParts = rolePartsOf(server);
    m_worldParts = worldPartsOf(server);
    if (m_holdsWorld) {
        const std::optional<std::string> problem = load(server);
        if (!problem) {
            startCheckpoints();
            return true;
        }
        if (sqlite::Database::isFileTrouble(m_database->lastCode())) {
            const Failure failure = failureNow();
            return cannotStart(
                fmt::format("The world in {} cannot be read, and is left as it is: {}.", m_file.string(), failure.what),
                fmt::format("{} Then start again; or {}.", failure.toDo, m_otherWorld));
        }
        // The refused world's ids stay taken, as far as they can be read.
        StoreDoor::reserveIds(server, lastIdOf().value_or(0));
        if (!refuse(*problem) || !create() || !prepare())
            return false;
    }
    if (!saveAll(server)) {
        forgetCreated();
        return cannotStart(fmt::format("A new world cannot be written to {}: {}.", m_file.string(), m_failure.what),
                           fmt::format("Free some room on the disk, then start again; or {}.", m_otherWorld));
    }
    startCheckpoints();
    return true;
}

std::optional<std::uint64_t> Store::lastIdOf() {
    sqlite::Statement& get = m_statements->getWorld;
    get.bind(1, kLastIdKey);
    std::optional<std::uint64_t> id;
    if (get.step() && get.integer(0) > 0)
        id = static_cast<std::uint64_t>(get.integer(0));
    get.run();
    return id;
}

std::string Store::worldText(std::string_view key) {
    sqlite::Statement& get = m_statements->getWorld;
    get.bind(1, key);
    std::string text = get.step() ? get.text(0) : std::string();
    get.run();
    return text;
}

std::vector<Store::Part> Store::rolePartsOf(Server& server) {
    std::vector<Part> parts(kOwnFieldsPart + 1);
    parts[kOwnFieldsPart] = {"role", [](Role& role, Archive& archive) { StoreDoor::keepOwnFields(role, archive); }, true};
    parts.push_back({"place", keepPlace, true});
    // Which states a feature keeps is seen from those that listing its fields reaches, on a role of no account's.
    for (const Server::NamedFeature& named : server.features()) {
        Feature* feature = &named.feature;
        Part& part = parts.emplace_back(
            Part{std::string(named.name), [feature](Role& role, Archive& archive) { feature->keep(role, archive); }});
        Role sample(server, server.accounts().veteran().account(), 0, "", kCareerFirst);
        Archive archive(server, Archive::Mode::Describing);
        part.keep(sample, archive);
        part.states = StoreDoor::changedStates(sample);
    }
    return parts;
}

bool Store::isReached(const Role& role, const Part& part) {
    if (part.ownFields)
        return StoreDoor::areOwnFieldsChanged(role);
    return std::ranges::any_of(part.states, [&](std::type_index type) { return StoreDoor::isChanged(role, type); });
}

std::vector<Store::WorldPart> Store::worldPartsOf(Server& server) {
    std::vector<WorldPart> parts;
    for (const Server::NamedFeature& named : server.features()) {
        Feature* feature = &named.feature;
        parts.push_back({std::string(named.name), feature});
    }
    return parts;
}

std::string Store::shapeOf(Server& server) const {
    Role sample(server, server.accounts().veteran().account(), 0, "", kCareerFirst);
    std::string shape;
    for (const Part& part : m_roleParts) {
        Archive archive(server, Archive::Mode::Describing);
        part.keep(sample, archive);
        shape += fmt::format("role {}: {}\n", part.name, textOf(archive.bytes()));
    }
    for (const WorldPart& part : m_worldParts) {
        Archive archive(server, Archive::Mode::Describing);
        part.feature->keepWorld(archive);
        shape += fmt::format("world {}: {}\n", part.name, textOf(archive.bytes()));
    }
    // What every start builds before the kept world is laid over it, and which the kept world must begin with.
    shape += "built";
    for (std::size_t i = 0; i < StoreDoor::builtRoles(server); ++i) {
        const Role& built = StoreDoor::roles(server.accounts())[i];
        shape += fmt::format(" {}/{}", built.account().name, built.name);
    }
    return shape;
}

std::optional<std::string> Store::load(Server& server) {
    if (worldText(kShapeKey) != shapeOf(server))
        return "it was written by another build of the server, which keeps other things or keeps them otherwise";
    Kept kept;
    if (auto problem = read(kept))
        return problem;
    if (auto problem = check(server, kept))
        return problem;
    layOver(server, kept);
    setAside(kept.refused);
    engine::logInfo("the world is kept in {}: {} accounts and {} roles came back", m_file.string(),
                    StoreDoor::accounts(server.accounts()).size(), StoreDoor::roles(server.accounts()).size());
    return std::nullopt;
}

// Into memory as it stands, with the rows whose values no build of the server writes refused. What only tells of a
// damaged file or of another build is the problem returned.
std::optional<std::string> Store::read(Kept& kept) {
    if (!readAccounts(kept) || !readRoles(kept))
        return "its tables cannot be read";
    if (auto problem = readParts(kept))
        return problem;
    auto lastId = m_database->prepare("SELECT value, typeof(value) FROM world WHERE key = ?1");
    if (!lastId || !lastId->bind(1, kLastIdKey).step())
        return "its tables cannot be read";
    kept.lastId = lastId->text(1) == "integer" ? lastId->integer(0) : 0;
    kept.lastIdText = lastId->text(0);
    return std::nullopt;
}

bool Store::readAccounts(Kept& kept) {
    auto rows = m_database->prepare(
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
    return !rows->failed();
}

bool Store::readRoles(Kept& kept) {
    auto rows =
        m_database->prepare("SELECT id, account, career, typeof(account), typeof(career), name, level, typeof(level) "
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
            kept.unnumbered.insert(id);
            continue;
        }
        const bool ownerKept =
            rows->text(3) == "integer" &&
            std::ranges::binary_search(kept.accounts, static_cast<std::uint64_t>(account), {}, &Account::id);
        const bool heroCareer =
            rows->text(4) == "integer" && std::ranges::find(kPlayableCareers, career) != std::end(kPlayableCareers);
        // Its parts are read still, so that the role's own tell whether it is damaged.
        kept.roles.push_back(
            {.id = static_cast<RoleId>(id),
             .account = static_cast<std::uint64_t>(account),
             .career = static_cast<EDT_CAREER>(career),
             .parts = Parts(m_roleParts.size()),
             .refusal = !ownerKept    ? fmt::format("it belongs to no account that is kept (\"{}\")", rows->text(1))
                        : !heroCareer ? fmt::format("its career \"{}\" is none that a hero can have", rows->text(2))
                        : rows->text(7) != "integer" ? fmt::format("its level \"{}\" is not a number", rows->text(6))
                                                     : std::string(),
             .name = rows->text(5)});
    }
    return !rows->failed();
}

std::optional<std::string> Store::readParts(Kept& kept) {
    auto roleParts = m_database->prepare("SELECT role, part, state, typeof(role) FROM role_parts");
    auto worldParts = m_database->prepare("SELECT part, state FROM world_parts");
    if (!roleParts || !worldParts)
        return "its tables cannot be read";
    std::unordered_map<std::string, std::size_t> rolePart;
    for (std::size_t part = 0; part < m_roleParts.size(); ++part)
        rolePart.emplace(m_roleParts[part].name, part);
    bool partsOfNoRole = false;
    while (roleParts->step()) {
        const auto id = static_cast<RoleId>(roleParts->integer(0));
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
    for (std::size_t part = 0; part < m_worldParts.size(); ++part)
        worldPart.emplace(m_worldParts[part].name, part);
    kept.world.resize(m_worldParts.size());
    while (worldParts->step()) {
        const auto part = worldPart.find(worldParts->text(0));
        if (part == worldPart.end())
            return fmt::format("it has a part \"{}\" of the world, which is not one", worldParts->text(0));
        const auto state = worldParts->blob(1);
        kept.world[part->second].assign(state.begin(), state.end());
    }
    if (roleParts->failed() || worldParts->failed())
        return "its tables cannot be read";
    return std::nullopt;
}

// That every part reads back whole, and that the roles' names, as their own parts hold them, are each one role's.
std::optional<std::string> Store::check(Server& server, Kept& kept) {
    Role sample(server, server.accounts().veteran().account(), 0, "", kCareerFirst);
    for (const KeptRole& role : kept.roles) {
        for (std::size_t part = 0; part < m_roleParts.size(); ++part) {
            Archive archive(server, Archive::Mode::Checking, role.parts[part]);
            m_roleParts[part].keep(sample, archive);
            if (archive.failed() || !archive.atEnd())
                return fmt::format("the part \"{}\" of role {} is damaged", m_roleParts[part].name, role.id);
        }
    }
    for (std::size_t part = 0; part < m_worldParts.size(); ++part) {
        Archive archive(server, Archive::Mode::Checking, kept.world[part]);
        m_worldParts[part].feature->keepWorld(archive);
        if (archive.failed() || !archive.atEnd())
            return fmt::format("the part \"{}\" of the world is damaged", m_worldParts[part].name);
    }

    // A name is free again once its role's deletion is final; the one kept first has it.
    std::unordered_set<std::string> names;
    Account& anyone = server.accounts().veteran().account();
    for (KeptRole& role : kept.roles) {
        Role own(server, anyone, role.id, "", kCareerFirst);
        Archive archive(server, Archive::Mode::Reading, role.parts[kOwnFieldsPart]);
        m_roleParts[kOwnFieldsPart].keep(own, archive);
        role.name = own.name;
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
    if (kept.lastId <= 0 || static_cast<std::uint64_t>(kept.lastId) < highest) {
        kept.refused.push_back({Refusal::Table::World, 0, fmt::format("a last id \"{}\"", kept.lastIdText),
                                "it is not past every id that the world holds, which go on after the highest"});
        kept.lastId = static_cast<std::int64_t>(highest);
    }
    return std::nullopt;
}

// The world that was just built takes the ids that it had when it was kept, and what the store held is read into it.
void Store::layOver(Server& server, Kept& kept) {
    Accounts& accounts = server.accounts();
    const std::size_t builtAccounts = StoreDoor::accounts(accounts).size();
    std::unordered_map<std::uint64_t, Account*> owners;
    for (std::size_t i = 0; i < kept.accounts.size(); ++i) {
        Account& account = i < builtAccounts ? StoreDoor::restoreBuilt(accounts, i, kept.accounts[i])
                                             : StoreDoor::restoreAccount(accounts, std::move(kept.accounts[i]));
        owners.emplace(account.id, &account);
    }
    for (std::size_t i = 0; i < kept.roles.size(); ++i) {
        const KeptRole& role = kept.roles[i];
        if (i < StoreDoor::builtRoles(server))
            StoreDoor::restoreBuilt(accounts, StoreDoor::roles(accounts)[i], role.id);
        else
            StoreDoor::restoreRole(accounts, *owners.at(role.account), role.id, role.name, role.career);
    }
    for (std::size_t i = 0; i < kept.roles.size(); ++i) {
        Role& role = StoreDoor::roles(accounts)[i];
        for (std::size_t part = 0; part < m_roleParts.size(); ++part) {
            Archive archive(server, Archive::Mode::Reading, kept.roles[i].parts[part]);
            m_roleParts[part].keep(role, archive);
        }
        StoreDoor::forgetChanges(role);
        m_savedRoles[role.id()] = std::move(kept.roles[i].parts);
    }
    for (std::size_t part = 0; part < m_worldParts.size(); ++part) {
        Archive archive(server, Archive::Mode::Reading, kept.world[part]);
        m_worldParts[part].feature->keepWorld(archive);
    }
    m_savedWorld = std::move(kept.world);
    for (const WorldPart& part : m_worldParts)
        StoreDoor::takeWorldChange(*part.feature);

    const auto lastId = static_cast<std::uint64_t>(kept.lastId);
    StoreDoor::reserveIds(server, lastId);
    // A refused last id is written again.
    m_savedLastId =
        std::ranges::any_of(kept.refused, [](const Refusal& refusal) { return refusal.table == Refusal::Table::World; })
            ? 0
            : lastId;
    m_savedAccounts = StoreDoor::accounts(accounts).size();
}

// A refused row is moved into a table of its own beside the one that it was in, where it stays as it was, so that the
// next start does not meet it again and what replaces it is not refused in its place.
void Store::setAside(const std::vector<Refusal>& refused) {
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
    notice(WorldNotice::Kind::PartRefused, happened, "The rest of the world is played as it was kept.");
    bool moved = m_database->execute("BEGIN");
    for (const Refusal::Table table : {Refusal::Table::Accounts, Refusal::Table::Roles}) {
        const std::string name = Refusal{.table = table}.name();
        const std::string create = fmt::format(
            "CREATE TABLE IF NOT EXISTS refused_{0} AS SELECT *, '' AS refused_because FROM {0} WHERE 0", name);
        moved = moved && m_database->execute(create.c_str());
        auto copy =
            m_database->prepare(fmt::format("INSERT INTO refused_{0} SELECT *, ?2 FROM {0} WHERE id = ?1", name));
        auto remove = m_database->prepare(fmt::format("DELETE FROM {} WHERE id = ?1", name));
        moved = moved && copy && remove;
        for (const Refusal& refusal : refused) {
            if (moved && refusal.table == table)
                moved = copy->bind(1, refusal.id).bind(2, refusal.reason).run() && remove->bind(1, refusal.id).run();
        }
    }
    moved = moved &&
            m_database->execute("CREATE TABLE IF NOT EXISTS refused_role_parts AS SELECT *, '' AS refused_because "
                                "FROM role_parts WHERE 0") &&
            m_database->execute("INSERT INTO refused_role_parts SELECT *, 'it is of no role that is kept' FROM "
                                "role_parts WHERE role NOT IN (SELECT id FROM roles)") &&
            m_database->execute("DELETE FROM role_parts WHERE role NOT IN (SELECT id FROM roles)") &&
            m_database->execute("COMMIT");
    if (!moved) {
        m_database->execute("ROLLBACK");
        engine::logError(
            "The refused rows could not be moved aside in {}: {}. They are refused again at the next start.",
            m_file.string(), m_database->lastError());
    }
}

bool Store::saveAll(Server& server) {
    m_savedAccounts = 0;
    m_savedRoles.clear();
    m_savedWorld.clear();
    m_savedLastId = 0;
    return write(server, true, WorkClock::time_point::max()) == Written::All;
}

void Store::save(Server& server) {
    if (!m_database)
        return;
    const ServerClock::Duration now = server.clock().elapsed();
    Written written = awaitCommit(false);
    if (written == Written::All && (!m_trouble || now >= m_trouble->nextTry)) {
        const Clock::time_point start = Clock::now();
        // While the journal is copied so that it can begin again, what changed stays marked, and waits.
        if (!m_writing && m_journalWait) {
            const JournalCopy copy = m_journalCopy;
            if (copy == JournalCopy::Awaited && start < *m_journalWait)
                return void(m_behind = true);
            // Another program that reads the file may keep it from being copied whole; then the journal grows on.
            if (copy != JournalCopy::Whole)
                m_nextJournalWait = start + kCheckpointInterval;
            m_journalWait.reset();
            m_journalCopy = JournalCopy::None;
        }
        written = write(server, false, WorkClock::now() + kWriteSlice);
    } else if (written == Written::All) {
        return;
    }
    // While the file cannot take a write, players hear of it rather than wait for it.
    m_behind = written == Written::Partly;
    if (written == Written::All)
        wrote(now);
    else if (written == Written::Failed)
        failed(now);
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
            write(server, false, WorkClock::time_point::max()) != Written::Failed && awaitCommit(true) == Written::All) {
            m_behind = false;
            wrote(now);
            return true;
        }
        if (Clock::now() >= until)
            break;
        if (!waited)
            engine::logError("The world cannot be written to {} as the server ends: {}. The server waits up to {} s "
                             "for the file to take it.",
                             m_file.string(), m_failure.what, secondsOf(kLastWriteWait));
        std::this_thread::sleep_for(kLastWriteRetry);
    }
    const ServerClock::Duration now = server.clock().elapsed();
    const std::string lost =
        m_trouble ? fmt::format("its last {} s", secondsOf(now - m_trouble->since)) : std::string("its last step");
    engine::logError("The world could not be written to {} as the server ended: {}. What changed in {} is lost; no "
                     "player was told that it was done.",
                     m_file.string(), m_failure.what, lost);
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

Store::Failure Store::failureNow() const {
    using Trouble = sqlite::Database::Trouble;
    switch (m_database->troubleKind()) {
    case Trouble::Held: {
        const std::string holder = holderOf(m_file);
        return {holder.empty() ? m_database->trouble() : "it is held by " + holder,
                "Close the program that holds the world's file."};
    }
    case Trouble::Full: return {m_database->trouble(), "Free some room on the disk."};
    case Trouble::ReadOnly: return {m_database->trouble(), "Make the world's file and its folder writable."};
    case Trouble::Other: break;
    }
    return {m_database->trouble(), "Look at the disk that holds the world's file."};
}

// Players hear of it at once, since what they do is not answered until it is written.
void Store::failed(ServerClock::Duration now) {
    if (!m_trouble) {
        m_trouble = Trouble{.what = m_failure.what, .since = std::min(now, m_failure.since.value_or(now))};
        engine::logError("The world cannot be written to {}: {}. What changes is kept in memory and written as soon "
                         "as the file can take it; until then, the server's answers wait.",
                         m_file.string(), m_failure.what);
        notice(WorldNotice::Kind::NotKept,
               fmt::format("The world cannot be written to {}: {}. Until it is, the game waits: what players do is "
                           "answered once it is kept, so that nothing they are told is lost.",
                           m_file.string(), m_failure.what),
               fmt::format("{} The server keeps trying.", m_failure.toDo));
    }
    m_trouble->nextTry = now + kRetryInterval;
}

void Store::wrote(ServerClock::Duration now) {
    if (!m_trouble)
        return;
    engine::logInfo("the world is written to {} again, with all that changed in the {} s that it could not be",
                    m_file.string(), secondsOf(now - m_trouble->since));
    notice(WorldNotice::Kind::KeptAgain,
           fmt::format("All that changed while the world could not be written is now in {}.", m_file.string()), "");
    m_trouble.reset();
}

// One transaction, which stays open across steps until all that changed is in it, so that a kill leaves the file as
// the last whole write left it. The store's record of what the file holds is taken back with a transaction that
// fails, which leaves every change that it met to be written by a later one.
Store::Written Store::write(Server& server, bool everything, WorkClock::time_point deadline) {
    const auto begin = [&] {
        if (!m_writing && (m_writing = m_database->execute("BEGIN")))
            m_pending = {.savedAccounts = m_savedAccounts, .began = server.clock().elapsed()};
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
    while ((m_writing ? m_pending.savedAccounts : m_savedAccounts) < accounts.size()) {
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

    m_savedWorld.resize(m_worldParts.size());
    const bool wholeWorld = everything || std::exchange(m_worldAgain, false);
    for (std::size_t part = 0; part < m_worldParts.size(); ++part) {
        if (!StoreDoor::takeWorldChange(*m_worldParts[part].feature) && !wholeWorld)
            continue;
        Archive archive(server, Archive::Mode::Writing);
        m_worldParts[part].feature->keepWorld(archive);
        if (archive.bytes() == m_savedWorld[part])
            continue;
        if (!begin() || !m_statements->putWorldPart.bind(1, m_worldParts[part].name).bind(2, archive.bytes()).run())
            return abandon();
        m_pending.undo.emplace_back(&m_savedWorld[part], std::exchange(m_savedWorld[part], archive.bytes()));
    }
    if (server.lastId() != m_savedLastId) {
        if (!begin() ||
            !m_statements->setWorld.bind(1, kLastIdKey).bind(2, static_cast<std::int64_t>(server.lastId())).run())
            return abandon();
    }
    if (everything &&
        (!begin() || !m_statements->setWorld.bind(1, kShapeKey).bind(2, std::string_view(shapeOf(server))).run()))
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
    auto [saved, isNew] = m_savedRoles.try_emplace(role.id(), m_roleParts.size());
    bool reached = false;
    for (std::size_t part = 0; part < m_roleParts.size(); ++part) {
        if (!whole && !isNew && !isReached(role, m_roleParts[part]))
            continue;
        Archive archive(server, Archive::Mode::Writing);
        m_roleParts[part].keep(role, archive);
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
            !m_statements->putRolePart.bind(1, id).bind(2, m_roleParts[part].name).bind(3, archive.bytes()).run())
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
    m_savedAccounts = m_pending.savedAccounts;
    m_savedLastId = m_pending.lastId;
    m_pending = {};
    m_writing = m_spanned = false;
    ++m_commits;
    wroteJournal();
}

// What the failed transaction wrote is looked at again, whole, by the next write.
Store::Written Store::abandon() {
    m_failure = failureNow();
    // What the transaction held has waited since it began, which may be some steps ago.
    m_failure.since = m_writing ? std::optional(m_pending.began) : std::nullopt;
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

// A journal that is copied while the server writes may never be copied whole, and then never begins again. Past half
// its limit it is copied after every write, so that little is left of it when, past its limit, the writes wait for
// the rest; the next write begins it again, cut to the limit.
void Store::wroteJournal() {
    std::error_code error;
    const auto size = std::filesystem::file_size(withSuffix(m_file, kJournalSuffix), error);
    if (error || size <= kJournalLimit / 2)
        return;
    const Clock::time_point now = Clock::now();
    if (size > kJournalLimit && now >= m_nextJournalWait) {
        m_journalWait = now + kJournalCopyWait;
        m_journalCopy = JournalCopy::Awaited;
    }
    {
        const std::lock_guard lock(m_journalMutex);
        m_copyJournal = true;
    }
    m_journalWake.notify_one();
}

} // namespace devserver
