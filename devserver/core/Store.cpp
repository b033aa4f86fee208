#include "devserver/core/Store.h"

#include "devserver/core/Server.h"
#include "engine/core/Log.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <system_error>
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
    career INTEGER NOT NULL, level INTEGER NOT NULL, state BLOB NOT NULL);
COMMIT;
)";

constexpr std::string_view kShapeKey = "shape";
constexpr std::string_view kLastIdKey = "last id";
constexpr std::string_view kFeaturesKey = "features";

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

void keepCore(Role& role, Archive& archive);

} // namespace

struct Store::Statements {
    sqlite::Statement setWorld;
    sqlite::Statement getWorld;
    sqlite::Statement addAccount;
    sqlite::Statement putRole;
};

Store::Store(std::filesystem::path file, std::optional<sqlite::Database> database)
    : m_file(std::move(file)), m_database(std::move(database)) {}

Store::~Store() = default;

std::unique_ptr<Store> Store::open(const std::filesystem::path& file) {
    std::error_code error;
    std::string reason;
    if (std::filesystem::exists(file, error)) {
        if (auto database = sqlite::Database::open(file.string(), reason)) {
            reason = problemWith(*database);
            if (reason.empty()) {
                std::unique_ptr<Store> store(new Store(file, std::move(*database)));
                store->m_holdsWorld = true;
                return store->prepare() ? std::move(store) : nullptr;
            }
            database->keepAsIs();
        }
    }
    auto created = reason.empty() ? create(file) : std::nullopt;
    if (reason.empty() && !created)
        return nullptr;
    std::unique_ptr<Store> store(new Store(file, created ? std::move(*created) : std::optional<sqlite::Database>()));
    if (!reason.empty())
        store->refuse(reason);
    return store->m_database && store->prepare() ? std::move(store) : nullptr;
}

std::optional<sqlite::Database> Store::create(const std::filesystem::path& file) {
    // A journal left without its database would be taken for the new one's.
    for (std::string_view companion : kCompanions) {
        std::error_code ignored;
        std::filesystem::remove(withSuffix(file, companion), ignored);
    }
    std::string reason;
    auto database = sqlite::Database::open(file.string(), reason);
    if (!database) {
        engine::logError("the world cannot be kept in {}: {}", file.string(), reason);
        return std::nullopt;
    }
    const std::string identity =
        fmt::format("PRAGMA application_id = {}; PRAGMA user_version = {};", kApplicationId, kFormat);
    if (!database->execute("PRAGMA journal_mode = WAL") || !database->execute(identity.c_str()) ||
        !database->execute(kSchema))
        return std::nullopt;
    return database;
}

std::string Store::problemWith(sqlite::Database& database) {
    auto integrity = database.prepare("PRAGMA quick_check");
    if (!integrity || !integrity->step())
        return fmt::format("it is not a database that SQLite can read ({})", database.lastError());
    if (const std::string verdict = integrity->text(0); verdict != "ok")
        return fmt::format("it is damaged ({})", verdict);
    auto identity = database.prepare("PRAGMA application_id");
    if (!identity || !identity->step() || identity->integer(0) != kApplicationId)
        return "it is an SQLite database, but not a world of this server";
    auto format = database.prepare("PRAGMA user_version");
    if (!format || !format->step() || format->integer(0) != kFormat)
        return fmt::format("it is a world of format {}, and this server keeps format {}",
                           format ? format->integer(0) : 0, kFormat);
    return {};
}

void Store::refuse(const std::string& reason) {
    m_statements.reset();
    if (m_database)
        m_database->keepAsIs();
    m_database.reset();
    m_holdsWorld = false;

    std::filesystem::path aside = withSuffix(m_file, ".refused-" + utcStamp());
    std::error_code error;
    for (int again = 2; std::filesystem::exists(aside, error); ++again)
        aside = withSuffix(m_file, fmt::format(".refused-{}-{}", utcStamp(), again));
    std::filesystem::rename(m_file, aside, error);
    if (error) {
        engine::logError("The world in {} cannot be used: {}. It could not be moved aside ({}), so it is left as it "
                         "is and the world is kept in memory only.",
                         m_file.string(), reason, error.message());
        return;
    }
    for (std::string_view companion : kCompanions) {
        std::error_code ignored;
        if (std::filesystem::exists(withSuffix(m_file, companion), ignored))
            std::filesystem::rename(withSuffix(m_file, companion), withSuffix(aside, companion), ignored);
    }
    m_refusedFile = aside;
    engine::logError("The world in {} cannot be used: {}. It is kept as {}, and a new world starts in {}.",
                     m_file.string(), reason, aside.string(), m_file.string());
    m_database = create(m_file);
}

bool Store::prepare() {
    if (!m_database->execute("PRAGMA journal_mode = WAL") || !m_database->execute("PRAGMA synchronous = NORMAL"))
        return false;
    auto setWorld = m_database->prepare("INSERT OR REPLACE INTO world (key, value) VALUES (?1, ?2)");
    auto getWorld = m_database->prepare("SELECT value FROM world WHERE key = ?1");
    auto addAccount = m_database->prepare(
        "INSERT OR REPLACE INTO accounts (id, name, create_time, game_master) VALUES (?1, ?2, ?3, ?4)");
    auto putRole = m_database->prepare(
        "INSERT OR REPLACE INTO roles (id, account, name, career, level, state) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    if (!setWorld || !getWorld || !addAccount || !putRole)
        return false;
    m_statements = std::make_unique<Statements>(
        Statements{std::move(*setWorld), std::move(*getWorld), std::move(*addAccount), std::move(*putRole)});
    return true;
}

bool Store::attach(Server& server) {
    if (m_holdsWorld) {
        const std::optional<std::string> problem = load(server);
        if (!problem)
            return true;
        // The refused world's ids stay taken, as far as they can be read.
        server.m_lastId = std::max(server.m_lastId, lastIdOf().value_or(0));
        refuse(*problem);
        if (!m_database)
            return true;
        if (!prepare())
            return false;
    }
    return saveAll(server);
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

std::string Store::shapeOf(Server& server) const {
    Role& sample = server.accounts().veteran();
    Archive role(server, Archive::Mode::Describing);
    keepCore(sample, role);
    server.notify(&Feature::keep, sample, role);
    Archive world(server, Archive::Mode::Describing);
    server.notify(&Feature::keepWorld, world);

    const auto text = [](const Archive& archive) {
        return std::string(reinterpret_cast<const char*>(archive.bytes().data()), archive.bytes().size());
    };
    std::string shape = fmt::format("role {}\nworld {}\nbuilt", text(role), text(world));
    // What every start builds before the kept world is laid over it, and which the kept world must begin with.
    for (std::size_t i = 0; i < server.m_builtRoles; ++i) {
        const Role& built = server.accounts().allRoles()[i];
        shape += fmt::format(" {}/{}", built.account().name, built.name);
    }
    return shape;
}

std::vector<std::byte> Store::roleBytes(Server& server, Role& role) const {
    Archive archive(server, Archive::Mode::Writing);
    keepCore(role, archive);
    server.notify(&Feature::keep, role, archive);
    return archive.bytes();
}

std::vector<std::byte> Store::worldBytes(Server& server) const {
    Archive archive(server, Archive::Mode::Writing);
    server.notify(&Feature::keepWorld, archive);
    return archive.bytes();
}

std::optional<std::string> Store::load(Server& server) {
    if (worldText(kShapeKey) != shapeOf(server))
        return "it was written by another build of the server, which keeps other things or keeps them otherwise";

    struct KeptRole {
        RoleId id;
        std::uint64_t account;
        std::string name;
        EDT_CAREER career;
        std::vector<std::byte> state;
    };
    std::vector<Account> accounts;
    std::vector<KeptRole> roles;
    auto readAccounts = m_database->prepare("SELECT id, name, create_time, game_master FROM accounts ORDER BY id");
    auto readRoles = m_database->prepare("SELECT id, account, name, career, state FROM roles ORDER BY id");
    if (!readAccounts || !readRoles)
        return "its tables cannot be read";
    while (readAccounts->step()) {
        accounts.push_back({.id = static_cast<std::uint64_t>(readAccounts->integer(0)),
                            .name = readAccounts->text(1),
                            .createTime = readAccounts->integer(2),
                            .gameMaster = readAccounts->integer(3) != 0});
    }
    while (readRoles->step()) {
        const auto state = readRoles->blob(4);
        roles.push_back({.id = static_cast<RoleId>(readRoles->integer(0)),
                         .account = static_cast<std::uint64_t>(readRoles->integer(1)),
                         .name = readRoles->text(2),
                         .career = static_cast<EDT_CAREER>(readRoles->integer(3)),
                         .state = {state.begin(), state.end()}});
    }
    sqlite::Statement& get = m_statements->getWorld;
    get.bind(1, kFeaturesKey);
    std::vector<std::byte> world;
    if (get.step())
        world.assign(get.blob(0).begin(), get.blob(0).end());
    get.run();
    const std::optional<std::uint64_t> lastId = lastIdOf();
    if (readAccounts->failed() || readRoles->failed() || !lastId)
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
        Archive archive(server, Archive::Mode::Checking, kept.state);
        keepCore(sample, archive);
        server.notify(&Feature::keep, sample, archive);
        if (archive.failed() || !archive.atEnd())
            return fmt::format("the state of role {} is damaged", kept.id);
    }
    Archive check(server, Archive::Mode::Checking, world);
    server.notify(&Feature::keepWorld, check);
    if (check.failed() || !check.atEnd())
        return "the state of the features is damaged";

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
        Archive archive(server, Archive::Mode::Reading, roles[i].state);
        keepCore(role, archive);
        server.notify(&Feature::keep, role, archive);
        role.m_touched = false;
        m_savedRoles[role.id()] = std::move(roles[i].state);
    }
    Archive read(server, Archive::Mode::Reading, world);
    server.notify(&Feature::keepWorld, read);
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
    if (m_database && !m_failed)
        write(server, false);
}

bool Store::write(Server& server, bool everything) {
    bool begun = false;
    const auto begin = [&] { return begun || (begun = m_database->execute("BEGIN")); };
    bool written = true;
    const auto check = [&](bool succeeded) { written = written && succeeded; };

    std::deque<Account>& accounts = server.accounts().allAccounts();
    for (; m_savedAccounts < accounts.size() && begin(); ++m_savedAccounts) {
        const Account& account = accounts[m_savedAccounts];
        check(m_statements->addAccount.bind(1, static_cast<std::int64_t>(account.id))
                  .bind(2, account.name)
                  .bind(3, account.createTime)
                  .bind(4, std::int64_t{account.gameMaster})
                  .run());
    }
    for (Role& role : server.accounts().allRoles()) {
        if (!everything && !role.m_touched)
            continue;
        std::vector<std::byte> bytes = roleBytes(server, role);
        role.m_touched = false;
        std::vector<std::byte>& saved = m_savedRoles[role.id()];
        if ((!everything && bytes == saved) || !begin())
            continue;
        check(m_statements->putRole.bind(1, static_cast<std::int64_t>(role.id()))
                  .bind(2, static_cast<std::int64_t>(role.account().id))
                  .bind(3, role.name)
                  .bind(4, std::int64_t{role.career()})
                  .bind(5, std::int64_t{role.level()})
                  .bind(6, bytes)
                  .run());
        saved = std::move(bytes);
    }
    if (std::vector<std::byte> world = worldBytes(server); (everything || world != m_savedWorld) && begin()) {
        check(m_statements->setWorld.bind(1, kFeaturesKey).bind(2, world).run());
        m_savedWorld = std::move(world);
    }
    if (server.lastId() != m_savedLastId && begin()) {
        check(m_statements->setWorld.bind(1, kLastIdKey).bind(2, static_cast<std::int64_t>(server.lastId())).run());
        m_savedLastId = server.lastId();
    }
    if (everything && begin())
        check(m_statements->setWorld.bind(1, kShapeKey).bind(2, std::string_view(shapeOf(server))).run());
    if (!begun)
        return !m_failed;
    if (written && m_database->execute("COMMIT"))
        return true;
    const std::string reason = m_database->lastError();
    m_database->execute("ROLLBACK");
    engine::logError("The world can no longer be written to {}: {}. It goes on in memory only, and what changes from "
                     "now on is lost when the server ends.",
                     m_file.string(), reason);
    m_failed = true;
    return false;
}

std::map<EDT_ATTRIBUTE, std::int64_t>& Store::attributesOf(Role& role) {
    return role.m_attributes;
}

namespace {

void keepCore(Role& role, Archive& archive) {
    archive(role.name, role.signature, role.position, role.weapon, role.fashionId, role.deleteTime, role.lastPlayTime,
            Store::attributesOf(role));
}

} // namespace
} // namespace devserver
