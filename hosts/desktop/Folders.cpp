#include "hosts/desktop/Folders.h"

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <system_error>

namespace desktop {
namespace {

namespace fs = std::filesystem;

fs::path environmentPath(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Like create_directories, but what it makes is for the user alone: it holds the world and the sign-in.
void makeOwnFolders(const fs::path& folder, std::error_code& error) {
    if (folder.empty() || fs::is_directory(folder, error))
        return;
    if (folder.has_parent_path() && folder.parent_path() != folder)
        makeOwnFolders(folder.parent_path(), error);
    if (!error && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        error = std::error_code(errno, std::generic_category());
}

} // namespace

fs::path defaultContentFolder() {
    std::error_code ignored;
    return fs::read_symlink("/proc/self/exe", ignored).parent_path() / "content";
}

fs::path defaultDataFolder() {
    const fs::path dataHome = environmentPath("XDG_DATA_HOME");
    return (dataHome.is_absolute() ? dataHome : environmentPath("HOME") / ".local/share") / "quelmarch";
}

bool useFolders(const fs::path& content, const fs::path& data) {
    std::error_code error;
    if (!fs::is_directory(content, error)) {
        engine::logError("there is no content folder at {} (name one with --content)", content.string());
        return false;
    }
    if (makeOwnFolders(data, error); error) {
        engine::logError("cannot create the data folder {}: {}", data.string(), error.message());
        return false;
    }
    engine::FileSystem::instance().setPackageRoot(fs::absolute(content, error).string());
    engine::FileSystem::instance().setWritablePath(fs::absolute(data, error).string());
    return true;
}

} // namespace desktop
