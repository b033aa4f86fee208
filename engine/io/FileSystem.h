// Finds and reads the game's files. A relative name is looked for in each search path in turn, then at the root of
// the package. Safe to call from any thread.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileSystem {
public:
    static FileSystem& instance();

    // The host sets both folders before the game starts. The getters' results end in "/".
    void setPackageRoot(std::string_view folder);
    std::string packageRoot() const;
    void setWritablePath(std::string_view folder);
    std::string writablePath() const;

    // A relative search path lies inside the package. Paths are kept as given, with a "/" appended when missing.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(std::string_view path);
    std::vector<std::string> searchPaths() const;

    // Forgets where names were found, for when a file has appeared in an earlier search path or has gone.
    void purgeCache();

    // The file that `name` stands for, or an empty text when there is none. An absolute name passes through.
    std::string fullPath(std::string_view name) const;
    bool exists(std::string_view name) const;

    // The whole file, or nothing when it is missing or unreadable.
    std::optional<std::string> read(std::string_view name) const;

    // Called with the full path of each file read, on the reading thread.
    using ReadObserver = std::function<void(const std::string& path)>;
    void setReadObserver(ReadObserver observer);

private:
    std::string search(std::string_view name) const;

    mutable std::mutex m_mutex;
    std::string m_packageRoot = "./";
    std::string m_writablePath = "./";
    std::vector<std::string> m_searchPaths;
    mutable std::map<std::string, std::string, std::less<>> m_found;
    ReadObserver m_readObserver;
};

// Reads the regular file at `path`, with no search.
std::optional<std::string> readFile(const std::string& path);

// Replaces the file at `path` by a rename, so that a reader or a crash sees all of the old bytes or all of the new.
bool replaceFile(const std::string& path, std::string_view bytes);

} // namespace engine
