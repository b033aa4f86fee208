// The web pages that the game sends a player to: the news, the terms, the privacy policy, and the pages that the shell
// knows by number. Each is a short page of its own, so that a browser has something to show.
#pragma once

#include "devserver/core/Feature.h"

#include <string_view>

namespace devserver {

// Below the deployment's web host, for the shell's page numbers 1 to 5; empty for any other number.
std::string_view shellPagePath(int page);

class WebPages : public Feature {
public:
    explicit WebPages(Server& server);
};

} // namespace devserver
