// What only the server may do with a connection and its role: read a connection and send what it queued, pair a role
// with a connection and part them, and hold a role in the game while its connection is lost. Role and Client open
// these to this class alone, and it to the server, so that no feature can hand a role to another connection or take
// it out of the game behind the server's back.
#pragma once

#include "devserver/core/Client.h"
#include "devserver/core/Role.h"
#include "engine/core/Subscription.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace devserver {

class ServerDoor {
    friend class Server;

    // Takes in what has arrived; then each whole message of it in turn, valid until the next receive().
    static void receive(Client& client) { client.m_stream.receive(); }
    static std::optional<std::span<const std::byte>> nextMessage(Client& client) {
        return client.m_stream.nextMessage();
    }
    // It was heard from now, by engine::Clock's steady milliseconds.
    static void heard(Client& client);
    // On a slow line: a request that waits on the way, and then, once due, each that has waited (valid until the
    // next call); and what the client was sent that is due to go.
    static bool holdsBack(Client& client, std::span<const std::byte> request);
    static std::optional<std::vector<std::byte>> dueRequest(Client& client);
    static void sendDue(Client& client);
    // Marks what it was sent in this step, and sends what the system takes of what may go (see Stream::flush).
    static void seal(Client& client, std::uint64_t mark) { client.m_stream.seal(mark); }
    static void flush(Client& client, std::uint64_t released) { client.m_stream.flush(released); }
    // A connection closed by the game, whose queue still waits for the world to be written, if it is one.
    static std::optional<Stream> takeClosing(Client& client) {
        if (!client.m_stream.isClosing())
            return std::nullopt;
        return std::move(client.m_stream);
    }

    // The client plays the role, which it had not.
    static void attach(Client& client, Role& role);
    // The role's client, if it has one, goes back to choosing a role.
    static void detach(Role& role);

    static void startPlaying(Role& role) { role.m_playing = true; }
    // What it missed, and the wait for its connection, go with it.
    static void stopPlaying(Role& role);
    // Playing on without a connection until `deadline`, which ends the wait for it.
    static void awaitReconnection(Role& role, engine::Subscription deadline) {
        role.m_reconnectDeadline = std::move(deadline);
    }
    // Back with a connection: the wait ends, and what it missed meanwhile is handed out to be sent.
    static std::vector<std::vector<std::byte>> reconnected(Role& role);
};

} // namespace devserver
