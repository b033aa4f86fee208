/*
 * Wraps system calls and std::filesystem for work on files and folders, and reads the memory
 * figures of the process. Failures come back as return values, some with a warning in the log.
 * Clearing and deleting call each other: clearFolder hands each real subfolder to deleteFolder,
 * which clears it before removing it. The memory monitor keeps one start size and one list for the
 * whole process.
 */
#include "util/FileUtils.h"

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct MemoryLog {
    struct Item {
        std::string name;
        std::int64_t size;
    };

    std::uint64_t startSize = 0;
    std::vector<Item> items;
};

MemoryLog& memoryLog() {
    static MemoryLog log;
    return log;
}

std::uint64_t pageSize() {
    return static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

// Removes a file, a link or an empty folder.
bool removeEntry(const std::string& path) {
    std::error_code error;
    // A path that is not there gives false without an error, so nothing is logged for it.
    const bool removed = fs::remove(path, error);
    if (error) {
        engine::logWarning("remove {} : {} ,{}", path, error.message(), error.value());
    }
    return removed;
}

// A link to a folder is not one, so that clearing never reaches outside.
bool isRealFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(fs::symlink_status(path, error));
}

} // namespace

bool FileUtils::isFileExist(std::string_view path) {
    return engine::FileSystem::instance().exists(path);
}

bool FileUtils::isDirExists(const std::string& path) {
    return getFileState(path) == kFolder;
}

FileUtils::FileState FileUtils::getFileState(const std::string& path) {
    // stat follows links, so a link to a folder counts as a folder here, unlike in isRealFolder.
    // Any failure of the call reads as missing.
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        return kMissing;
    }
    return S_ISDIR(status.st_mode) ? kFolder : kFile;
}

std::int64_t FileUtils::getFileSize(const std::string& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    return error ? 0 : static_cast<std::int64_t>(size);
}

namespace {

constexpr mode_t kOwnerOnly = 0700;

} // namespace

// The folders hold lists and pictures that the game loads, so nobody else may put a file there. The mode is set again
// after making it, as a umask can take the owner's own bits away; the umask belongs to the whole process, and this
// runs on workers too, so it is not changed.
bool FileUtils::makeDir(const std::string& path) {
    if (mkdir(path.c_str(), kOwnerOnly) != 0) {
        // EEXIST also comes when a file has that name, hence the second test. A folder that was
        // already there keeps its mode.
        return errno == EEXIST && isDirExists(path);
    }
    chmod(path.c_str(), kOwnerOnly);
    return true;
}

void FileUtils::closeToOthers(const std::string& path) {
    struct stat status {};
    constexpr mode_t kOthers = 0077;
    // lstat does not follow a link, so a link is left alone. Mode 0755 has 0055 in common with the
    // mask and becomes 0700; a folder at 0700 needs no call.
    if (lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid() &&
        (status.st_mode & kOthers) != 0) {
        chmod(path.c_str(), kOwnerOnly);
    }
}

bool FileUtils::makeDirPath(const std::string& path) {
    // Starting at 1 skips a leading slash, which would give an empty folder name. "/a/b/c" makes
    // "/a" and "/a/b"; "/a/b/c/" makes the last one too.
    for (auto slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (!isDirExists(folder) && !makeDir(folder)) {
            return false;
        }
    }
    return !path.empty();
}

bool FileUtils::clearFolder(const std::string& path) {
    if (!isRealFolder(path)) {
        // A link to a folder also ends here: the link goes and its target stays.
        removeEntry(path);
        return false;
    }
    std::error_code error;
    // Steps with increment(error) because ++ would throw on a failure. The loop stops at the first
    // error, which is logged below.
    for (fs::directory_iterator entry(path, error), end; !error && entry != end; entry.increment(error)) {
        if (!(isRealFolder(entry->path()) ? deleteFolder(entry->path()) : removeEntry(entry->path()))) {
            return false;
        }
    }
    if (error) {
        engine::logWarning("$$$$Open directory \"{}\": {} (ERROR {})", path, error.message(), error.value());
    }
    return !error;
}

bool FileUtils::deleteFolder(const std::string& path) {
    // The result can be ignored, as rmdir refuses a folder that still holds something. Given a
    // file, this call deletes it and rmdir then fails, so use deleteFile where the path may be
    // either.
    clearFolder(path);
    if (rmdir(path.c_str()) != 0) {
        engine::logWarning("remove --{}  error", path);
        return false;
    }
    return true;
}

bool FileUtils::deleteFile(const std::string& path) {
    return isRealFolder(path) ? deleteFolder(path) : removeEntry(path);
}

std::uint64_t FileUtils::getMemorySize() {
    std::uint64_t totalPages = 0;
    std::uint64_t residentPages = 0;
    // The figures are in pages, total first and resident second. If the file cannot be read, the
    // result is 0.
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    return residentPages * pageSize();
}

std::uint64_t FileUtils::getMemoryPeakSize() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes.
    return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;
}

std::uint64_t FileUtils::getRAMSize() {
    return static_cast<std::uint64_t>(sysconf(_SC_PHYS_PAGES)) * pageSize();
}

void FileUtils::logMemoryState(std::string_view tag) {
    engine::logDebug("{}: {} bytes resident, {} at most", tag, getMemorySize(), getMemoryPeakSize());
}

void FileUtils::startMemoryMonitor() {
    // There is one start size, so measurements cannot be nested: a second start replaces the
    // first.
    memoryLog().startSize = getMemorySize();
}

std::int64_t FileUtils::stopMemoryMonitor(std::string_view name) {
    const std::uint64_t size = getMemorySize();
    // No growth is not listed. Leaving here also keeps the unsigned subtraction below from
    // wrapping round.
    if (size <= memoryLog().startSize) {
        return 0;
    }
    const auto growth = static_cast<std::int64_t>(size - memoryLog().startSize);
    memoryLog().items.push_back({std::string(name), growth});
    return growth;
}

std::int64_t FileUtils::printMemoryLog() {
    // Sorts the stored list itself, largest growth first. The list is not emptied, so a later call
    // counts the same items again.
    std::ranges::sort(memoryLog().items, std::greater{}, &MemoryLog::Item::size);
    std::int64_t total = 0;
    for (const auto& [name, size] : memoryLog().items) {
        engine::logDebug("{}: grew by {} bytes", name, size);
        total += size;
    }
    return total;
}
