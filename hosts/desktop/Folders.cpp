/*
 * Chooses the content and data folders, checks that the content is complete and hands both to the
 * engine's file system. useFolders() goes through checkContentFolder(), which logs the fault that
 * describeContentFault() finds together with a hint about the sample content. File system queries
 * take an error code, so a path that cannot be read counts as missing instead of throwing.
 */
#include "hosts/desktop/Folders.h"

#include "app/RequiredContent.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <system_error>

namespace desktop {
namespace {

namespace fs = std::filesystem;

// An unset variable gives an empty path, the same as an empty one; a path must not be built from a
// null pointer.
fs::path environmentPath(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Where a player who named the wrong folder finds the right one.
std::string sampleContentNote(const fs::path& content) {
    const fs::path sample = defaultContentFolder();
    std::error_code error;
    // If the player named the sample folder itself, or the sample is not built either, the advice
    // is to build it; otherwise it is enough to say where it is.
    if (fs::equivalent(content, sample, error) || describeContentFault(sample)) {
        return fmt::format("scripts/play builds the sample content in {}", sample.string());
    }
    return fmt::format("the built sample content is in {}", sample.string());
}

// Like create_directories, but what it makes is for the user alone: it holds the world and the sign-in.
void makeOwnFolders(const fs::path& folder, std::error_code& error) {
    if (folder.empty() || fs::is_directory(folder, error))
        return;
    // mkdir makes one level at a time, so parents come first: with only /home/u there, .local,
    // share and quelmarch follow in turn. The root is its own parent, which would otherwise
    // recurse forever.
    if (folder.has_parent_path() && folder.parent_path() != folder)
        makeOwnFolders(folder.parent_path(), error);
    if (!error && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        error = std::error_code(errno, std::generic_category());
}

} // namespace

std::optional<std::string> describeContentFault(const fs::path& content) {
    std::error_code error;
    if (!fs::is_directory(content, error)) {
        return fmt::format("there is no folder {}", content.string());
    }
    const auto lacking = std::ranges::find_if(
        kRequiredContent, [&](std::string_view file) { return !fs::is_regular_file(content / file, error); });
    if (lacking == kRequiredContent.end()) {
        return std::nullopt;
    }
    return fmt::format("{} is not a built content folder: it has no {}", content.string(), *lacking);
}

fs::path defaultContentFolder() {
    // The link names the running program, so the result does not depend on the working directory.
    std::error_code ignored;
    return fs::read_symlink("/proc/self/exe", ignored).parent_path() / "content";
}

fs::path defaultDataFolder() {
    const fs::path dataHome = environmentPath("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG rules ask. /srv/data gives
    // /srv/data/quelmarch; unset, with HOME=/home/u, it becomes /home/u/.local/share/quelmarch.
    return (dataHome.is_absolute() ? dataHome : environmentPath("HOME") / ".local/share") / "quelmarch";
}

bool checkContentFolder(const fs::path& content) {
    if (const auto fault = describeContentFault(content)) {
        engine::logError("{} ({})", *fault, sampleContentNote(content));
        return false;
    }
    return true;
}

bool useFolders(const fs::path& content, const fs::path& data) {
    // Checked before anything is created, so a mistyped content folder leaves no new data folder
    // behind.
    if (!checkContentFolder(content)) {
        return false;
    }
    std::error_code error;
    if (makeOwnFolders(data, error); error) {
        engine::logError("cannot create the data folder {}: {}", data.string(), error.message());
        return false;
    }
    // Made absolute, so that a later change of the working directory does not move them.
    engine::FileSystem::instance().setPackageRoot(fs::absolute(content, error).string());
    engine::FileSystem::instance().setWritablePath(fs::absolute(data, error).string());
    return true;
}

} // namespace desktop
