#include "engine/io/FileSystem.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// Far above any real asset: a larger file is damaged or hostile, and must not exhaust memory.
constexpr off_t kMaxFileSize = off_t{512} << 20;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool isAbsolute(std::string_view path) {
    return path.starts_with('/');
}

bool isRegularFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::string asFolder(std::string_view path) {
    std::string folder(path);
    if (!folder.empty() && !folder.ends_with('/'))
        folder += '/';
    return folder;
}

std::string asAbsoluteFolder(std::string_view path) {
    std::error_code error;
    const auto absolute = std::filesystem::absolute(path, error);
    return asFolder(error ? std::string(path) : absolute.lexically_normal().string());
}

} // namespace

FileSystem& FileSystem::instance() {
    // Never destroyed: the game's own statics still read files and settings while the process exits.
    static auto* const fileSystem = new FileSystem;
    return *fileSystem;
}

void FileSystem::setPackageRoot(std::string_view folder) {
    const std::scoped_lock lock(m_mutex);
    m_packageRoot = asAbsoluteFolder(folder);
    m_found.clear();
}

std::string FileSystem::packageRoot() const {
    const std::scoped_lock lock(m_mutex);
    return m_packageRoot;
}

void FileSystem::setWritablePath(std::string_view folder) {
    const std::scoped_lock lock(m_mutex);
    m_writablePath = asAbsoluteFolder(folder);
}

std::string FileSystem::writablePath() const {
    const std::scoped_lock lock(m_mutex);
    return m_writablePath;
}

void FileSystem::setSearchPaths(const std::vector<std::string>& paths) {
    const std::scoped_lock lock(m_mutex);
    m_searchPaths.clear();
    for (const std::string& path : paths)
        m_searchPaths.push_back(asFolder(path));
    m_found.clear();
}

void FileSystem::addSearchPath(std::string_view path) {
    const std::scoped_lock lock(m_mutex);
    m_searchPaths.push_back(asFolder(path));
    m_found.clear();
}

std::vector<std::string> FileSystem::searchPaths() const {
    const std::scoped_lock lock(m_mutex);
    return m_searchPaths;
}

void FileSystem::purgeCache() {
    const std::scoped_lock lock(m_mutex);
    m_found.clear();
}

std::string FileSystem::fullPath(std::string_view name) const {
    if (isAbsolute(name))
        return std::string(name);

    const std::scoped_lock lock(m_mutex);
    if (const auto known = m_found.find(name); known != m_found.end())
        return known->second;
    // Misses are not remembered: a download may bring the file at any time.
    std::string path = search(name);
    if (!path.empty())
        m_found.emplace(name, path);
    return path;
}

std::string FileSystem::search(std::string_view name) const {
    for (const std::string& folder : m_searchPaths) {
        std::string path = isAbsolute(folder) ? folder : m_packageRoot + folder;
        path += name;
        if (isRegularFile(path))
            return path;
    }
    std::string path = m_packageRoot + std::string(name);
    return isRegularFile(path) ? path : std::string();
}

bool FileSystem::exists(std::string_view name) const {
    const std::string path = fullPath(name);
    return isAbsolute(name) ? isRegularFile(path) : !path.empty();
}

std::optional<std::string> FileSystem::read(std::string_view name) const {
    const std::string path = fullPath(name);
    std::optional<std::string> bytes = readFile(path);

    std::unique_lock lock(m_mutex);
    const ReadObserver observer = m_readObserver;
    lock.unlock();
    if (bytes && observer)
        observer(path);
    return bytes;
}

void FileSystem::setReadObserver(ReadObserver observer) {
    const std::scoped_lock lock(m_mutex);
    m_readObserver = std::move(observer);
}

std::optional<std::string> readFile(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > kMaxFileSize)
        return std::nullopt;
    const File file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return std::nullopt;

    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        return std::nullopt;
    return bytes;
}

bool replaceFile(const std::string& path, std::string_view bytes) {
    const std::string staged = path + ".new";
    File file(std::fopen(staged.c_str(), "wb"));
    if (!file)
        return false;

    const bool written = (bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, file.get()) == 1) &&
                         std::fflush(file.get()) == 0 && ::fsync(::fileno(file.get())) == 0;
    file.reset();
    if (written && std::rename(staged.c_str(), path.c_str()) == 0)
        return true;
    std::remove(staged.c_str());
    return false;
}

} // namespace engine
