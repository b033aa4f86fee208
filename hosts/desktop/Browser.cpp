#include "hosts/desktop/Browser.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <thread>
#include <utility>

namespace desktop {
namespace {

// On these systems SDL hands the address to xdg-open and reports success once that is started, so a missing one
// would go unnoticed. What xdg-open itself fails at it writes to the standard error stream.
constexpr std::string_view kXdgPlatforms[] = {"Linux", "FreeBSD", "NetBSD", "OpenBSD"};
constexpr std::string_view kXdgOpener = "xdg-open";

bool isWebAddress(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

bool isOnSearchPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "";
    while (!folders.empty()) {
        const std::string_view folder = folders.substr(0, folders.find(':'));
        folders.remove_prefix(std::min(folders.size(), folder.size() + 1));
        if (!folder.empty() && access(fmt::format("{}/{}", folder, program).c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

// Empty when SDL could open the page.
std::string whyNotOpened(const std::string& url) {
    if (std::ranges::find(kXdgPlatforms, std::string_view(SDL_GetPlatform())) != std::end(kXdgPlatforms) &&
        !isOnSearchPath(kXdgOpener))
        return fmt::format("{} is not installed", kXdgOpener);
    if (SDL_OpenURL(url.c_str()) != 0)
        return SDL_GetError();
    return {};
}

} // namespace

std::string_view withoutQuery(std::string_view url) {
    return url.substr(0, url.find('?'));
}

void openInSystemBrowser(const std::string& url, std::function<void(bool)> done) {
    if (!isWebAddress(url)) {
        engine::logWarning("shell: not opening {}: only web pages are opened in the browser", withoutQuery(url));
        if (done)
            done(false);
        return;
    }
    std::thread([url, done = std::move(done)] {
        const std::string reason = whyNotOpened(url);
        const bool opened = reason.empty();
        if (!opened)
            engine::logWarning("shell: no browser could open {}: {}", withoutQuery(url), reason);
        if (done)
            done(opened);
    }).detach();
}

} // namespace desktop
