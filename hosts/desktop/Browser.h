// Opens web pages outside the game, in the user's own browser, as a phone's shell does with its browser.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace desktop {

// Asks the desktop to show the page, and logs when no browser could. The addresses come from the servers, so only
// http and https ones are opened, and mail addresses of the form that mailAddress() makes: another scheme could start
// any program. `done` is told, on a thread of its own, whether a program took the address; the game goes on
// meanwhile, as some browsers return only when they are closed.
void openInSystemBrowser(const std::string& url, std::function<void(bool opened)> done = {});

// A "mailto:" address that opens the user's mail program on a new mail to `to` with the subject, or nothing for an
// address of more than letters, digits and ".-_+" around one "@".
std::string mailAddress(std::string_view to, std::string_view subject);

// What of an address may be logged: its query may hold the access key.
std::string_view withoutQuery(std::string_view url);

} // namespace desktop
