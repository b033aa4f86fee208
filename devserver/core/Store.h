// Where the development server keeps its world between runs: an SQLite file with the accounts, the roles and what
// every feature keeps (see Archive). The world is built afresh at each start and what the file holds is laid over it;
// after each step, what changed is written in one transaction, so that a kill loses at most the step in flight.
//
// A file that another build wrote, or a damaged one, is never written to: it is renamed aside, the reason is logged,
// and a new world starts in a new file of the original name.
#pragma once

#include "devserver/core/Role.h"
#include "devserver/core/Sqlite.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace devserver {

class Archive;
class Server;

class Store {
public:
    // Null, with the reason logged, when no file can be opened or made there.
    static std::unique_ptr<Store> open(const std::filesystem::path& file);
    ~Store();

    const std::filesystem::path& file() const { return m_file; }
    // Where a refused file went, if one was.
    const std::optional<std::filesystem::path>& refusedFile() const { return m_refusedFile; }

    // Lays the kept world over the one just built; writes the whole world to a new file. False when the file could
    // not be written.
    bool attach(Server& server);
    // Writes what changed since the last call, in one transaction.
    void save(Server& server);

private:
    struct Statements;

    Store(std::filesystem::path file, std::optional<sqlite::Database> database);
    static std::optional<sqlite::Database> create(const std::filesystem::path& file);
    static std::string problemWith(sqlite::Database& database);
    void refuse(const std::string& reason);
    bool prepare();
    void startCheckpoints();

    // A role is kept in parts, its own fields and each feature's, so that a change writes only what it changed. A
    // part is looked at again only when the fields or the states that it keeps have been reached.
    struct Part {
        std::string name;
        std::function<void(Role&, Archive&)> keep;
        bool ownFields = false;
        std::vector<std::type_index> states;
    };
    struct WorldPart {
        std::string name;
        std::function<void(Archive&)> keep;
    };
    using Parts = std::vector<std::vector<std::byte>>; // by part

    static std::vector<Part> rolePartsOf(Server& server);
    static bool isReached(const Role& role, const Part& part);
    static std::vector<WorldPart> worldPartsOf(Server& server);

    // Loading: what the file holds is read through, and checked against what the server writes, before any of it is
    // laid over the world. A row that fails is refused on its own, and set aside in the file; what tells of damage or
    // of another build refuses the world.
    struct KeptRole;
    struct Refusal;
    struct Kept;
    std::optional<std::string> load(Server& server);
    std::optional<std::string> read(Kept& kept);
    std::optional<std::string> check(Server& server, Kept& kept);
    void layOver(Server& server, Kept& kept);
    void setAside(const std::vector<Refusal>& refused);
    std::string shapeOf(Server& server) const;
    std::optional<std::uint64_t> lastIdOf();
    std::string worldText(std::string_view key);
    bool saveAll(Server& server);
    bool write(Server& server, bool everything);

    std::filesystem::path m_file;
    std::optional<std::filesystem::path> m_refusedFile;
    std::optional<sqlite::Database> m_database;
    std::unique_ptr<Statements> m_statements;
    std::vector<Part> m_roleParts;
    std::vector<WorldPart> m_worldParts;
    bool m_holdsWorld = false;
    bool m_failed = false;

    std::size_t m_savedAccounts = 0;
    std::uint64_t m_savedLastId = 0;
    std::unordered_map<RoleId, Parts> m_savedRoles;
    Parts m_savedWorld;

    // Copies what the journal holds into the file, on a connection of its own, so that no step waits for the disk.
    // Last, so that it stops before the rest goes.
    std::jthread m_checkpoints;
};

} // namespace devserver
