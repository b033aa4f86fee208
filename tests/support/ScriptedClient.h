// A player without a game: it speaks the protocol to a development server over a real socket, and steps that server
// while it waits. It tests server features, and is the second player of a scenario.
#pragma once

#include "devserver/core/Stream.h"
#include "net/Message.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

enum class ChatChannel : std::uint8_t;

namespace devserver {
struct Account;
class Role;
class Server;
} // namespace devserver

class ScriptedClient {
public:
    // Connected to the game port, and nothing more.
    explicit ScriptedClient(devserver::Server& server);
    ScriptedClient(devserver::Server& server, std::uint16_t port);

    // In the game with that role and on its first map. What it was told on the way is still in its inbox.
    static ScriptedClient playing(devserver::Server& server, devserver::Role& role);
    // The same for a new level-1 role on an account of the same name.
    static ScriptedClient newPlayer(devserver::Server& server, std::string_view name);
    // Back in the game after the role's connection was lost, within the server's hold time.
    static ScriptedClient reentering(devserver::Server& server, devserver::Role& role);

    void logIn(const devserver::Account& account);
    void enterGame(devserver::Role& role);
    devserver::Role& role() const { return *m_role; }

    void send(const _SMNET& message) { sendBytes(message.bytes()); }
    // A chat line, handled by the server on return; the target counts only for a private line.
    void say(ChatChannel channel, std::string_view text, std::uint64_t targetId = 0);
    void sendBytes(std::span<const std::byte> bytes);

    // Takes the oldest such message out of the inbox, waiting for one. The test fails when none comes.
    template <class Msg>
    Msg await() {
        return Msg::decode(awaitBytes(Msg::kId)).value_or(Msg{});
    }

    template <class Reply>
    Reply ask(const _SMNET& request) {
        send(request);
        return await<Reply>();
    }

    // Takes all such messages out of the inbox, after sync(): an empty result shows that none was sent.
    template <class Msg>
    std::vector<Msg> takeAll() {
        sync();
        std::vector<Msg> messages;
        while (const auto bytes = take(Msg::kId))
            messages.push_back(Msg::decode(*bytes).value_or(Msg{}));
        return messages;
    }

    // The same as takeAll(), from a server that may hold its answers back: it is stepped a while instead of asked.
    template <class Msg>
    std::vector<Msg> takeArrived() {
        stepAWhile();
        std::vector<Msg> messages;
        while (const auto bytes = take(Msg::kId))
            messages.push_back(Msg::decode(*bytes).value_or(Msg{}));
        return messages;
    }

    // Returns once the server has handled all that was sent, and all that it has sent is in the inbox. Needs logIn().
    void sync();
    void stepAWhile();
    // The ids in the inbox, oldest first.
    std::vector<MessageId> inbox() const;
    void clearInbox();

    // Whether the server closes the connection.
    bool awaitClose();
    // Drops the connection without logging out.
    void disconnect() { m_stream.close(); }
    // The same, and returns once the server has noticed.
    void loseLine();

private:
    using Bytes = std::vector<std::byte>;

    bool stepUntil(const std::function<bool()>& done);
    std::optional<Bytes> take(MessageId id);
    Bytes awaitBytes(MessageId id);

    devserver::Server* m_server;
    devserver::Stream m_stream;
    devserver::Role* m_role = nullptr;
    std::vector<Bytes> m_inbox;
};
