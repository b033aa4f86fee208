#include "hosts/desktop/Browser.h"

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"

#include <SDL.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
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

constexpr std::string_view kMailScheme = "mailto:";
constexpr std::string_view kSubject = "?subject=";

bool isWebAddress(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

// Letters, digits and the `others`.
bool isMadeOf(std::string_view text, std::string_view others) {
    return std::ranges::all_of(text, [&](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || others.find(c) != std::string_view::npos;
    });
}

bool isPlainMailbox(std::string_view address) {
    const auto at = address.find('@');
    return at != 0 && at != std::string_view::npos && at + 1 < address.size() &&
           isMadeOf(address.substr(0, at), ".-_+") && isMadeOf(address.substr(at + 1), ".-_+");
}

// What mailAddress() makes: the subject is percent-encoded, so it holds no "&" that could add a field.
bool isMailAddress(std::string_view url) {
    if (!url.starts_with(kMailScheme))
        return false;
    url.remove_prefix(kMailScheme.size());
    const std::string_view to = url.substr(0, url.find('?'));
    const std::string_view rest = url.substr(to.size());
    const bool plainSubject = rest.starts_with(kSubject) && isMadeOf(rest.substr(kSubject.size()), "%-_.~");
    return isPlainMailbox(to) && (rest.empty() || plainSubject);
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

std::string mailAddress(std::string_view to, std::string_view subject) {
    if (!isPlainMailbox(to))
        return {};
    return fmt::format("{}{}{}{}", kMailScheme, to, kSubject, engine::HttpClient::escape(subject));
}

void openInSystemBrowser(const std::string& url, std::function<void(bool)> done) {
    if (!isWebAddress(url) && !isMailAddress(url)) {
        engine::logWarning("shell: not opening {}: only web pages and mail addresses are opened", withoutQuery(url));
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
