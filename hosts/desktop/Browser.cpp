#include "hosts/desktop/Browser.h"

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"

#include <SDL.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

namespace desktop {
namespace {

// On these systems the address goes to xdg-open. SDL would start it and report success at once, with its messages,
// which repeat the whole address, on the game's own error stream.
constexpr std::string_view kXdgPlatforms[] = {"Linux", "FreeBSD", "NetBSD", "OpenBSD"};
constexpr const char* kXdgOpener = "xdg-open";
// Of what the opener and the programs it starts write, only the end is kept: the reason comes last.
constexpr std::size_t kKeptMessageBytes = 4096;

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

// Every address in `text` without its query.
std::string withoutQueries(std::string_view text) {
    std::string kept;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t query = text.find('?', at);
        kept.append(text.substr(at, query - at));
        if (query == std::string_view::npos)
            break;
        at = text.find_first_of(" \t\n'\"", query);
    }
    return kept;
}

// The last line of what the opener wrote, without its addresses' queries.
std::string lastLine(std::string_view said) {
    while (said.ends_with('\n'))
        said.remove_suffix(1);
    const std::size_t start = said.rfind('\n');
    return withoutQueries(start == std::string_view::npos ? said : said.substr(start + 1));
}

// Until the opener and what it started have closed the stream.
std::string readToEnd(int stream) {
    std::string said;
    char chunk[512];
    for (ssize_t count; (count = read(stream, chunk, sizeof chunk)) != 0;) {
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            break;
        said.append(chunk, static_cast<std::size_t>(count));
        if (said.size() > 2 * kKeptMessageBytes)
            said.erase(0, said.size() - kKeptMessageBytes);
    }
    return said;
}

// Runs the opener with its messages kept from the game's output. Empty when it took the address.
std::string openWithXdg(const std::string& url) {
    int messages[2];
    if (pipe2(messages, O_CLOEXEC) != 0)
        return std::generic_category().message(errno);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, messages[1], STDERR_FILENO);
    std::string program(kXdgOpener);
    std::string address(url);
    char* arguments[] = {program.data(), address.data(), nullptr};
    pid_t opener = 0;
    const int failure = posix_spawnp(&opener, kXdgOpener, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(messages[1]);
    if (failure != 0) {
        close(messages[0]);
        return failure == ENOENT
                   ? fmt::format("{} is not installed", kXdgOpener)
                   : fmt::format("{} could not start: {}", kXdgOpener, std::generic_category().message(failure));
    }
    const std::string said = readToEnd(messages[0]);
    close(messages[0]);
    int status = 0;
    while (waitpid(opener, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return {};
    std::string reason = lastLine(said);
    if (!reason.empty())
        return reason;
    return WIFEXITED(status) ? fmt::format("{} ended with status {}", kXdgOpener, WEXITSTATUS(status))
                             : fmt::format("{} was stopped by signal {}", kXdgOpener, WTERMSIG(status));
}

// Empty when the page could be opened.
std::string whyNotOpened(const std::string& url) {
    if (std::ranges::find(kXdgPlatforms, std::string_view(SDL_GetPlatform())) != std::end(kXdgPlatforms))
        return openWithXdg(url);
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
