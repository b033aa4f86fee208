// Brings a kept world back: what the file holds is read through, and checked against what this build writes, before
// any of it is laid over the world just built. A row that fails is refused on its own and set aside in the file; what
// tells of damage or of another build refuses the whole world.
#pragma once

#include "devserver/core/KeptParts.h"
#include "devserver/core/Sqlite.h"
#include "devserver/core/WorldTrouble.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

class Server;

class WorldLoad {
public:
    WorldLoad(sqlite::Database& database, const KeptParts& parts, const WorldTrouble& trouble,
              const std::filesystem::path& file);

    // Lays the kept world over the server's, and `saved` takes what the file holds. What refuses the whole world,
    // before any of it is laid over, is returned.
    std::optional<std::string> load(Server& server, SavedWorld& saved);
    // The last id that the file gave out, as far as it can be read.
    std::optional<std::uint64_t> lastId();

private:
    struct KeptRole;
    struct Refusal;
    struct Kept;
    std::optional<std::string> read(Kept& kept);
    bool readAccounts(Kept& kept);
    bool readRoles(Kept& kept);
    std::optional<std::string> readParts(Kept& kept);
    std::optional<std::string> check(Server& server, Kept& kept);
    void layOver(Server& server, Kept& kept, SavedWorld& saved);
    void setAside(const std::vector<Refusal>& refused);
    bool takeBackCut();
    std::string worldText(std::string_view key);

    sqlite::Database& m_database;
    const KeptParts& m_parts;
    const WorldTrouble& m_trouble;
    const std::filesystem::path& m_file;
};

} // namespace devserver
