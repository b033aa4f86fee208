// Which server has a world: each holds a lock on a file beside it, and one on the world's file itself, for as long as
// it runs, which the system lets go when the process ends, however it ends. The first keeps two servers that start at
// once on a new world apart; the second follows the file, whatever name, link or mount leads to it. And, for a
// person, which other program holds a file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace devserver {

// What SQLite adds to a database file's name for its journal and the journal's index, which belong with the file
// wherever it goes.
inline constexpr std::string_view kJournalSuffix = "-wal";
inline constexpr std::string_view kSharedMemorySuffix = "-shm";
inline constexpr std::string_view kCompanionSuffixes[] = {kJournalSuffix, kSharedMemorySuffix};

class FileLock {
public:
    // Null when another server holds it, which `holder` then names, or when the lock file cannot be made, which
    // `problem` then says.
    static std::optional<FileLock> take(const std::filesystem::path& file, std::string& holder, std::string& problem);

    // The world's file itself. Held means that another program holds the whole file for a moment, and may let go.
    enum class Hold { Taken, InUse, Held, Failed };
    Hold holdFile(const std::filesystem::path& file, std::string& holder, std::string& problem);
    void letGoOfFile();
    // How many names the held file has in its file system.
    unsigned namesOfFile() const;
    // Removes the lock file, for a world that was never made.
    void forget();

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

private:
    FileLock(int descriptor, std::filesystem::path name) : m_descriptor(descriptor), m_name(std::move(name)) {}

    int m_descriptor = -1;
    std::filesystem::path m_name;
    int m_file = -1;
};

// "quelmarch-devserver (process 1234)" for the first other process that holds a lock on the file, or on its SQLite
// companions; empty when none can be told.
std::string holderOf(const std::filesystem::path& file);

} // namespace devserver
