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
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace devserver {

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

    // For the role's own fields, which the store lists itself.
    static std::map<EDT_ATTRIBUTE, std::int64_t>& attributesOf(Role& role);

private:
    struct Statements;

    Store(std::filesystem::path file, std::optional<sqlite::Database> database);
    static std::optional<sqlite::Database> create(const std::filesystem::path& file);
    static std::string problemWith(sqlite::Database& database);
    void refuse(const std::string& reason);
    bool prepare();

    std::optional<std::string> load(Server& server);
    std::optional<std::string> check(Server& server);
    std::string shapeOf(Server& server) const;
    std::vector<std::byte> roleBytes(Server& server, Role& role) const;
    std::vector<std::byte> worldBytes(Server& server) const;
    std::optional<std::uint64_t> lastIdOf();
    std::string worldText(std::string_view key);
    bool saveAll(Server& server);
    bool write(Server& server, bool everything);

    std::filesystem::path m_file;
    std::optional<std::filesystem::path> m_refusedFile;
    std::optional<sqlite::Database> m_database;
    std::unique_ptr<Statements> m_statements;
    bool m_holdsWorld = false;
    bool m_failed = false;

    std::size_t m_savedAccounts = 0;
    std::uint64_t m_savedLastId = 0;
    std::unordered_map<RoleId, std::vector<std::byte>> m_savedRoles;
    std::vector<std::byte> m_savedWorld;
};

} // namespace devserver
