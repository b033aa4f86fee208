// Opens web pages outside the game, in the user's own browser, as a phone's shell does with its browser.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace desktop {

// Asks the desktop to show the page, and logs when no browser could. The addresses come from the servers, so only
// http and https ones are opened: another scheme could start any program. `done` is told, on a thread of its own,
// whether a browser took the page; the game goes on meanwhile, as some browsers return only when they are closed.
void openInSystemBrowser(const std::string& url, std::function<void(bool opened)> done = {});

// What of an address may be logged: its query may hold the access key.
std::string_view withoutQuery(std::string_view url);

} // namespace desktop
