// The world's file: found through a link, held against other servers and programs whatever name leads to it, opened
// and checked as a world of this server's, set aside when it is not one, made anew, and set up to be written.
#pragma once

#include "devserver/core/FileLock.h"
#include "devserver/core/Sqlite.h"
#include "devserver/core/WorldTrouble.h"

#include <filesystem>
#include <optional>
#include <string>

namespace devserver {

class WorldFile {
public:
    WorldFile(std::filesystem::path file, const WorldTrouble& trouble);

    // Finds, holds and opens the world there, or sets aside what is there and makes a new one. False, with the reason
    // logged and noticed, when none can be used or made.
    bool open();
    // Sets up the open file for the store's writes.
    bool prepare();
    // Renames the open world aside, with the reason logged and noticed, so that a new one can be made.
    bool refuse(const std::string& reason);
    // Made with no rights for others, and removed again when it cannot be made whole.
    bool create();
    // Leaves no part of a new world behind that would be taken for a world later.
    void forgetCreated();

    // The file itself, where the name given was a link to it.
    const std::filesystem::path& file() const { return m_file; }
    // Where a refused file went, if one was.
    const std::optional<std::filesystem::path>& refusedFile() const { return m_refusedFile; }
    // Open, once open() or create() succeeded.
    sqlite::Database* database() { return m_database ? &*m_database : nullptr; }
    // What it opened is a kept world, rather than a new one.
    bool holdsWorld() const { return m_holdsWorld; }

private:
    bool findFile(std::string& unusable);
    bool holdFile();
    bool inUse(const std::string& holder);
    bool openKept(std::string& unusable);
    static std::string problemWith(sqlite::Database& database);

    const WorldTrouble& m_trouble;
    std::filesystem::path m_file;
    std::optional<FileLock> m_lock;
    std::optional<std::filesystem::path> m_refusedFile;
    std::optional<sqlite::Database> m_database;
    bool m_holdsWorld = false;
};

} // namespace devserver
