// The game's own development server, on free loopback ports, with its world in the data folder. What the server finds
// wrong with that world is shown to the player in the game's dialogs: a world that cannot be played leaves the server
// closed, with why as the notice that the start screen shows before the sign-in; anything else waits for a screen to
// be shown on.
#pragma once

#include "devserver/core/Server.h"
#include "devserver/core/WorldNotice.h"

#include <deque>
#include <memory>
#include <string>

namespace desktop {

class BuiltInServer {
public:
    struct Options {
        std::string contentFolder;
        std::string worldFile;
        unsigned randomSeed = 1;
    };

    // Null, with the reason logged, when it cannot listen. The game's addresses lead to it.
    static std::unique_ptr<BuiltInServer> start(const Options& options);

    devserver::Server& server() { return *m_server; }
    // The world could not be played, and the server lets no one in.
    bool isClosed() const { return m_closed; }

    // Steps the server and shows what it has said of the world. Every frame.
    void step();
    // Shows what it has said of the world once the game has a screen.
    void showNotices();

private:
    BuiltInServer() = default;
    bool close(const Options& options, const devserver::WorldNotice& notice);

    std::unique_ptr<devserver::Server> m_server;
    std::deque<devserver::WorldNotice> m_waiting;
    std::shared_ptr<const void> m_notKeptShown;
    bool m_closed = false;
};

} // namespace desktop
