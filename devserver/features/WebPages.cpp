/*
 * Serves a fixed set of small HTML pages out of two constant tables. The constructor registers one
 * route for each table entry, and the handler renders its entry through a shared template when a
 * request comes in. shellPagePath reads the same table that the first loop registers, so a path it
 * gives for a page number always has a route here.
 */
#include "devserver/features/WebPages.h"

#include "devserver/core/Server.h"
#include "devserver/core/WebService.h"

#include <fmt/format.h>

#include <array>
#include <string>

namespace devserver {
namespace {

const FeatureRegistration<WebPages> registration(Phase::Hero);

struct Page {
    std::string_view path;
    std::string_view title;
    std::string_view text;
};

// The shell's page numbers count from 1.
constexpr std::array kShellPages{
    Page{"/support/feedback", "Feedback", "Tell us what you liked and what got in your way."},
    Page{"/forum/", "Forum", "Meet other heroes, trade tips and find a guild."},
    Page{"/support/live-chat", "Live chat", "Ask a game master about anything in the game."},
    Page{"/support/payment-chat", "Help with payments", "Nothing is charged on the development server."},
    Page{"/community", "Quelmarch", "News, artwork and events of the realm."},
};

constexpr std::array kGamePages{
    Page{"/project/news/", "News of the realm",
         "Sign in every day for the daily reward, and see the town's board for "
         "the week's events."},
    Page{"/member/agreement.php", "Terms of service", "Play fair, be kind in chat, and keep your account to yourself."},
    Page{"/about/privacy_policy.php", "Privacy policy",
         "The development server keeps your hero on this computer alone, in the file that its operator chose."},
};

// The title fills both {0} places and the text {1}. Neither is escaped, so a table entry has to be
// valid HTML text as it stands.
WebReply pageOf(const Page& page) {
    return {fmt::format("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>{0}</title></head>\n"
                        "<body><h1>{0}</h1><p>{1}</p></body></html>\n",
                        page.title, page.text)};
}

} // namespace

std::string_view shellPagePath(int page) {
    // Page 1 is element 0 and page 5 is element 4. The range is checked before indexing, so 0, 6
    // and negative numbers give the empty view.
    return page >= 1 && page <= int(kShellPages.size()) ? kShellPages[page - 1].path : std::string_view{};
}

WebPages::WebPages(Server& server) : Feature(server) {
    const auto serve = [&](const Page& page) {
        // The handler keeps a reference to the entry, not a copy. That holds because the tables
        // have static storage and outlive the server's routes; an entry built on the stack would
        // not do.
        server.web().route(std::string(page.path), [&page](const WebRequest&) { return pageOf(page); });
    };
    for (const Page& page : kShellPages)
        serve(page);
    for (const Page& page : kGamePages)
        serve(page);
}

} // namespace devserver
