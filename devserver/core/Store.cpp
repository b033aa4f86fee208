#include "devserver/core/Store.h"

#include "devserver/core/Server.h"
#include "engine/core/Log.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <sstream>
#include <stop_token>
#include <system_error>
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

constexpr std::chrono::milliseconds kCheckpointInterval{500};
// How long another program may hold the world's file as the server starts, before the server gives up.
constexpr std::chrono::milliseconds kLockWait{10'000};
// While the file cannot take a write, how often one is tried, and how long until players are told.
constexpr ServerClock::Duration kRetryInterval{1'000};
constexpr ServerClock::Duration kNoticeAfter{10'000};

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

// SQLite's companions of a database file, which belong with it wherever it goes.
constexpr std::string_view kCompanions[] = {"-wal", "-shm"};

// A role's own fields but its place, which changes with every step it takes and so has a part of its own.
void keepCore(Role& role, Archive& archive) {
    archive(role.name, role.signature, role.weapon, role.fashionId, role.deleteTime, role.lastPlayTime,
            Store::attributesOf(role));
}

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
    if (!m_lock && !holder.empty()) {
        return cannotStart(fmt::format("The world in {} is in use by another server: {}.", m_file.string(), holder),
                           fmt::format("Quit that game or stop that server, then start again; or, to play both at "
                                       "once, {}.",
                                       m_otherWorld));
    }
    if (!m_lock) {
        return cannotStart(fmt::format("The world in {} cannot be written: {}.", m_file.string(), problem),
                           fmt::format("Make its folder writable, then start again; or {}.", m_otherWorld));
    }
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
    for (std::string_view companion : kCompanions) {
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
    // Another program may hold the file for a moment; it has that long to let go.
    database->setBusyTimeout(kLockWait);
    reason = problemWith(*database);
    if (!reason.empty() && sqlite::Database::isFileTrouble(database->lastCode())) {
        const bool held = database->troubleKind() == sqlite::Database::Trouble::Held;
        const std::string trouble = database->trouble();
        database->keepAsIs();
        database.reset();
        if (!held) {
            return cannotStart(fmt::format("The world in {} cannot be read: {}.", m_file.string(), trouble),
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
    for (std::string_view companion : kCompanions) {
        std::error_code ignored;
        std::filesystem::remove(withSuffix(m_file, companion), ignored);
    }
    if (const int made = ::open(m_file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600); made >= 0)
        ::close(made);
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
    for (std::string_view companion : {std::string_view(), kCompanions[0], kCompanions[1]}) {
        std::error_code ignored;
        std::filesystem::remove(withSuffix(m_file, companion), ignored);
    }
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
    for (std::string_view companion : kCompanions) {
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
        !m_database->execute("PRAGMA wal_autocheckpoint = 0"))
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
    m_checkpoints = std::jthread([file = m_file.string()](std::stop_token stop) {
        std::string reason;
        auto database = sqlite::Database::open(file, reason);
        if (!database)
            return engine::logError("the world's journal cannot be copied into {}: {}", file, reason);
        std::mutex mutex;
        std::condition_variable_any wake;
        std::unique_lock lock(mutex);
        bool failing = false;
        while (!wake.wait_for(lock, stop, kCheckpointInterval, [&stop] { return stop.stop_requested(); })) {
            // Passive: it copies what no one is writing at the moment, and never waits for the server. What it cannot
            // copy stays in the journal; that is told once as it begins and once as it ends.
            const bool copied = database->execute("PRAGMA wal_checkpoint(PASSIVE)");
            if (copied != failing)
                continue;
            failing = !copied;
            if (failing)
                engine::logError("The world's journal cannot be copied into {}: {}. It grows until it can.", file,
                                 database->trouble());
            else
                engine::logInfo("the world's journal is copied into {} again", file);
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
        server.m_lastId = std::max(server.m_lastId, lastIdOf().value_or(0));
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
    if (get.step())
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
    std::vector<Part> parts{{"role", keepCore, true}, {"place", keepPlace, true}};
    // Which states a feature keeps is seen from those that listing its fields reaches.
    Role& sample = server.accounts().veteran();
    for (const Server::FeatureSlot& slot : server.m_features) {
        Feature* feature = slot.instance.get();
        Part& part =
            parts.emplace_back(Part{std::string(Server::sortableName(slot.type.type)),
                                    [feature](Role& role, Archive& archive) { feature->keep(role, archive); }});
        forgetReaching(sample);
        Archive archive(server, Archive::Mode::Describing);
        part.keep(sample, archive);
        for (const auto& [type, state] : sample.m_states) {
            if (state.touched)
                part.states.push_back(type);
        }
    }
    return parts;
}

bool Store::isReached(const Role& role, const Part& part) {
    if (part.ownFields)
        return role.m_ownFieldsTouched;
    return std::ranges::any_of(part.states, [&](std::type_index type) {
        const auto state = role.m_states.find(type);
        return state != role.m_states.end() && state->second.touched;
    });
}

void Store::forgetReaching(const Role& role) {
    role.m_touched = role.m_ownFieldsTouched = false;
    for (auto& [type, state] : role.m_states)
        state.touched = false;
}

std::vector<Store::WorldPart> Store::worldPartsOf(Server& server) {
    std::vector<WorldPart> parts;
    for (const Server::FeatureSlot& slot : server.m_features) {
        Feature* feature = slot.instance.get();
        parts.push_back({std::string(Server::sortableName(slot.type.type)),
                         [feature](Archive& archive) { feature->keepWorld(archive); }});
    }
    return parts;
}

std::string Store::shapeOf(Server& server) const {
    Role& sample = server.accounts().veteran();
    std::string shape;
    for (const Part& part : m_roleParts) {
        Archive archive(server, Archive::Mode::Describing);
        part.keep(sample, archive);
        shape += fmt::format("role {}: {}\n", part.name, textOf(archive.bytes()));
    }
    for (const WorldPart& part : m_worldParts) {
        Archive archive(server, Archive::Mode::Describing);
        part.keep(archive);
        shape += fmt::format("world {}: {}\n", part.name, textOf(archive.bytes()));
    }
    // What every start builds before the kept world is laid over it, and which the kept world must begin with.
    shape += "built";
    for (std::size_t i = 0; i < server.m_builtRoles; ++i) {
        const Role& built = server.accounts().allRoles()[i];
        shape += fmt::format(" {}/{}", built.account().name, built.name);
    }
    return shape;
}

std::optional<std::string> Store::load(Server& server) {
    if (worldText(kShapeKey) != shapeOf(server))
        return "it was written by another build of the server, which keeps other things or keeps them otherwise";

    struct KeptRole {
        RoleId id;
        std::uint64_t account;
        std::string name;
        EDT_CAREER career;
        Parts parts;
    };
    std::vector<Account> accounts;
    std::vector<KeptRole> roles;
    Parts world(m_worldParts.size());
    auto readAccounts = m_database->prepare("SELECT id, name, create_time, game_master FROM accounts ORDER BY id");
    auto readRoles = m_database->prepare("SELECT id, account, name, career FROM roles ORDER BY id");
    auto readRoleParts = m_database->prepare("SELECT role, part, state FROM role_parts");
    auto readWorldParts = m_database->prepare("SELECT part, state FROM world_parts");
    if (!readAccounts || !readRoles || !readRoleParts || !readWorldParts)
        return "its tables cannot be read";
    while (readAccounts->step()) {
        accounts.push_back({.id = static_cast<std::uint64_t>(readAccounts->integer(0)),
                            .name = readAccounts->text(1),
                            .createTime = readAccounts->integer(2),
                            .gameMaster = readAccounts->integer(3) != 0});
    }
    while (readRoles->step()) {
        roles.push_back({.id = static_cast<RoleId>(readRoles->integer(0)),
                         .account = static_cast<std::uint64_t>(readRoles->integer(1)),
                         .name = readRoles->text(2),
                         .career = static_cast<EDT_CAREER>(readRoles->integer(3)),
                         .parts = Parts(m_roleParts.size())});
    }
    const auto indexOf = [](const auto& parts, const std::string& name) {
        return static_cast<std::size_t>(
            std::ranges::find_if(parts, [&](const auto& part) { return part.name == name; }) - parts.begin());
    };
    while (readRoleParts->step()) {
        const auto id = static_cast<RoleId>(readRoleParts->integer(0));
        const auto kept = std::ranges::lower_bound(roles, id, {}, &KeptRole::id);
        const std::size_t part = indexOf(m_roleParts, readRoleParts->text(1));
        if (kept == roles.end() || kept->id != id || part == m_roleParts.size())
            return fmt::format("it has a part \"{}\" of role {}, which is not one", readRoleParts->text(1), id);
        const auto state = readRoleParts->blob(2);
        kept->parts[part].assign(state.begin(), state.end());
    }
    while (readWorldParts->step()) {
        const std::size_t part = indexOf(m_worldParts, readWorldParts->text(0));
        if (part == m_worldParts.size())
            return fmt::format("it has a part \"{}\" of the world, which is not one", readWorldParts->text(0));
        const auto state = readWorldParts->blob(1);
        world[part].assign(state.begin(), state.end());
    }
    const std::optional<std::uint64_t> lastId = lastIdOf();
    if (readAccounts->failed() || readRoles->failed() || readRoleParts->failed() || readWorldParts->failed() || !lastId)
        return "its tables cannot be read";

    // Everything is read through once before any of it changes the world, so that a damaged store changes nothing.
    std::deque<Account>& built = server.accounts().allAccounts();
    const std::size_t builtAccounts = built.size();
    if (accounts.size() < builtAccounts || roles.size() < server.m_builtRoles)
        return "it lacks the accounts or roles that every world begins with";
    Role& sample = server.accounts().veteran();
    for (const KeptRole& kept : roles) {
        if (!std::ranges::binary_search(accounts, kept.account, {}, &Account::id))
            return fmt::format("role {} belongs to no account", kept.id);
        for (std::size_t part = 0; part < m_roleParts.size(); ++part) {
            Archive archive(server, Archive::Mode::Checking, kept.parts[part]);
            m_roleParts[part].keep(sample, archive);
            if (archive.failed() || !archive.atEnd())
                return fmt::format("the part \"{}\" of role {} is damaged", m_roleParts[part].name, kept.id);
        }
    }
    for (std::size_t part = 0; part < m_worldParts.size(); ++part) {
        Archive archive(server, Archive::Mode::Checking, world[part]);
        m_worldParts[part].keep(archive);
        if (archive.failed() || !archive.atEnd())
            return fmt::format("the part \"{}\" of the world is damaged", m_worldParts[part].name);
    }

    // The world that was just built takes the ids that it had when it was kept.
    for (std::size_t i = 0; i < accounts.size(); ++i) {
        if (i < builtAccounts) {
            built[i].id = accounts[i].id;
            built[i].createTime = accounts[i].createTime;
            built[i].gameMaster = accounts[i].gameMaster;
        } else {
            server.accounts().restoreAccount(std::move(accounts[i]));
        }
    }
    for (std::size_t i = 0; i < roles.size(); ++i) {
        const KeptRole& kept = roles[i];
        if (i < server.m_builtRoles) {
            server.accounts().allRoles()[i].m_id = kept.id;
        } else {
            const auto owner = std::ranges::find(built, kept.account, &Account::id);
            server.accounts().restoreRole(*owner, kept.id, kept.name, kept.career);
        }
    }
    for (std::size_t i = 0; i < roles.size(); ++i) {
        Role& role = server.accounts().allRoles()[i];
        for (std::size_t part = 0; part < m_roleParts.size(); ++part) {
            Archive archive(server, Archive::Mode::Reading, roles[i].parts[part]);
            m_roleParts[part].keep(role, archive);
        }
        forgetReaching(role);
        m_savedRoles[role.id()] = std::move(roles[i].parts);
    }
    for (std::size_t part = 0; part < m_worldParts.size(); ++part) {
        Archive archive(server, Archive::Mode::Reading, world[part]);
        m_worldParts[part].keep(archive);
    }
    m_savedWorld = std::move(world);

    server.m_lastId = std::max(server.m_lastId, *lastId);
    m_savedLastId = *lastId;
    m_savedAccounts = built.size();
    engine::logInfo("the world is kept in {}: {} accounts and {} roles came back", m_file.string(), built.size(),
                    roles.size());
    return std::nullopt;
}

bool Store::saveAll(Server& server) {
    m_savedAccounts = 0;
    m_savedRoles.clear();
    m_savedWorld.clear();
    m_savedLastId = 0;
    return write(server, true);
}

void Store::save(Server& server) {
    const ServerClock::Duration now = server.clock().elapsed();
    if (!m_database || (m_trouble && now < m_trouble->nextTry))
        return;
    if (write(server, false))
        wrote(now);
    else
        failed(now);
}

void Store::saveLast(Server& server) {
    if (!m_database)
        return;
    const ServerClock::Duration now = server.clock().elapsed();
    if (write(server, false))
        return wrote(now);
    const std::string lost =
        m_trouble ? fmt::format("its last {} s", secondsOf(now - m_trouble->since)) : std::string("its last step");
    engine::logError("The world could not be written to {} as the server ended: {}. What changed in {} is lost.",
                     m_file.string(), m_failure.what, lost);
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

void Store::failed(ServerClock::Duration now) {
    if (!m_trouble) {
        m_trouble = Trouble{.what = m_failure.what, .since = now};
        engine::logError("The world cannot be written to {}: {}. What changes is kept in memory and written as soon "
                         "as the file can take it.",
                         m_file.string(), m_failure.what);
    }
    m_trouble->nextTry = now + kRetryInterval;
    if (!m_trouble->told && now - m_trouble->since >= kNoticeAfter) {
        m_trouble->told = true;
        notice(WorldNotice::Kind::NotKept,
               fmt::format("The world has not been written to {} for {} s: {}. Until it is, what changes is kept in "
                           "memory only.",
                           m_file.string(), secondsOf(now - m_trouble->since), m_failure.what),
               fmt::format("{} The server keeps trying.", m_failure.toDo));
    }
}

void Store::wrote(ServerClock::Duration now) {
    if (!m_trouble)
        return;
    engine::logInfo("the world is written to {} again, with all that changed in the {} s that it could not be",
                    m_file.string(), secondsOf(now - m_trouble->since));
    if (m_trouble->told) {
        notice(WorldNotice::Kind::KeptAgain,
               fmt::format("All that changed while the world could not be written is now in {}.", m_file.string()), "");
    }
    m_trouble.reset();
}

// The store's record of what the file holds changes only once the transaction is in it. A failed write leaves every
// change that it met to be written by a later one.
bool Store::write(Server& server, bool everything) {
    bool begun = false;
    bool written = true;
    const auto begin = [&] {
        if (!begun && written)
            written = begun = m_database->execute("BEGIN");
        return begun;
    };
    const auto check = [&](bool succeeded) { written = written && succeeded; };
    std::vector<std::pair<std::vector<std::byte>*, std::vector<std::byte>>> kept;
    std::vector<RoleId> reached;

    std::deque<Account>& accounts = server.accounts().allAccounts();
    std::size_t savedAccounts = m_savedAccounts;
    for (; savedAccounts < accounts.size() && begin(); ++savedAccounts) {
        const Account& account = accounts[savedAccounts];
        check(m_statements->addAccount.bind(1, static_cast<std::int64_t>(account.id))
                  .bind(2, account.name)
                  .bind(3, account.createTime)
                  .bind(4, std::int64_t{account.gameMaster})
                  .run());
    }
    for (Role& role : server.accounts().allRoles()) {
        const bool unwritten = !m_unwritten.empty() && m_unwritten.contains(role.id());
        if (!everything && !role.m_touched && !unwritten)
            continue;
        const auto id = static_cast<std::int64_t>(role.id());
        auto [saved, isNew] = m_savedRoles.try_emplace(role.id(), m_roleParts.size());
        const bool whole = everything || isNew || unwritten;
        for (std::size_t part = 0; part < m_roleParts.size(); ++part) {
            if (!whole && !isReached(role, m_roleParts[part]))
                continue;
            Archive archive(server, Archive::Mode::Writing);
            m_roleParts[part].keep(role, archive);
            if (archive.bytes() == saved->second[part])
                continue;
            // The role's row holds what a person reading the file looks for first.
            if (part == 0 && begin()) {
                check(m_statements->putRole.bind(1, id)
                          .bind(2, static_cast<std::int64_t>(role.account().id))
                          .bind(3, role.name)
                          .bind(4, std::int64_t{role.career()})
                          .bind(5, std::int64_t{role.level()})
                          .run());
            }
            if (begin())
                check(m_statements->putRolePart.bind(1, id)
                          .bind(2, m_roleParts[part].name)
                          .bind(3, archive.bytes())
                          .run());
            kept.emplace_back(&saved->second[part], archive.bytes());
            if (reached.empty() || reached.back() != role.id())
                reached.push_back(role.id());
        }
        // Listing the fields reached them all again.
        forgetReaching(role);
    }
    m_savedWorld.resize(m_worldParts.size());
    for (std::size_t part = 0; part < m_worldParts.size(); ++part) {
        Archive archive(server, Archive::Mode::Writing);
        m_worldParts[part].keep(archive);
        if (archive.bytes() == m_savedWorld[part])
            continue;
        if (begin())
            check(m_statements->putWorldPart.bind(1, m_worldParts[part].name).bind(2, archive.bytes()).run());
        kept.emplace_back(&m_savedWorld[part], archive.bytes());
    }
    const std::uint64_t lastId = server.lastId();
    if (lastId != m_savedLastId && begin())
        check(m_statements->setWorld.bind(1, kLastIdKey).bind(2, static_cast<std::int64_t>(lastId)).run());
    if (everything && begin())
        check(m_statements->setWorld.bind(1, kShapeKey).bind(2, std::string_view(shapeOf(server))).run());
    if (!begun && written)
        return true;
    if (written && m_database->execute("COMMIT")) {
        for (auto& [slot, bytes] : kept)
            *slot = std::move(bytes);
        m_savedAccounts = savedAccounts;
        m_savedLastId = lastId;
        m_unwritten.clear();
        return true;
    }
    m_failure = failureNow();
    if (m_database->inTransaction())
        m_database->execute("ROLLBACK");
    m_unwritten.insert(reached.begin(), reached.end());
    return false;
}

std::map<EDT_ATTRIBUTE, std::int64_t>& Store::attributesOf(Role& role) {
    return role.m_attributes;
}

} // namespace devserver
