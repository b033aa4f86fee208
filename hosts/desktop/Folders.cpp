#include "hosts/desktop/Folders.h"

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"

#include <cstdlib>
#include <system_error>

namespace desktop {
namespace {

namespace fs = std::filesystem;

fs::path environmentPath(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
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
    if (fs::create_directories(data, error); error) {
        engine::logError("cannot create the data folder {}: {}", data.string(), error.message());
        return false;
    }
    engine::FileSystem::instance().setPackageRoot(fs::absolute(content, error).string());
    engine::FileSystem::instance().setWritablePath(fs::absolute(data, error).string());
    return true;
}

} // namespace desktop
