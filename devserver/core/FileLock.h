// Which server has a world: each holds a lock on a file beside it for as long as it runs, which the system lets go
// when the process ends, however it ends. And, for a person, which other program holds a file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace devserver {

class FileLock {
public:
    // Null when another server holds it, which `holder` then names, or when the lock file cannot be made, which
    // `problem` then says.
    static std::optional<FileLock> take(const std::filesystem::path& file, std::string& holder, std::string& problem);

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

private:
    explicit FileLock(int descriptor) : m_descriptor(descriptor) {}

    int m_descriptor = -1;
};

// "quelmarch-devserver (process 1234)" for the first other process that holds a lock on the file, or on its SQLite
// companions; empty when none can be told.
std::string holderOf(const std::filesystem::path& file);

} // namespace devserver
