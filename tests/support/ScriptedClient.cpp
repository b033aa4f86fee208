/*
 * Plays the client's end of a socket and steps the server from the same thread, so a wait for an
 * answer must also do the server's work. Waits for messages go through stepUntil(), which moves
 * what has arrived into the inbox; take() then removes the oldest message with a given id. A
 * player logs in first, then enters the game, and m_role is set from then on for role() and
 * loseLine().
 */
#include "tests/support/ScriptedClient.h"

#include "devserver/core/Server.h"
#include "net/messages/ChatMessages.h"
#include "net/messages/LoginMessages.h"
#include "net/messages/MapMessages.h"
#include "net/messages/RoleListMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace {

// Real time, which only a failing test uses up.
constexpr std::chrono::seconds kPatience{5};

// Serves as the projection for searches of the inbox, so that raw messages compare with an id
// without being decoded.
MessageId idOf(const std::vector<std::byte>& message) {
    return _SMNET::view(message).msgId;
}

} // namespace

ScriptedClient::ScriptedClient(devserver::Server& server) : ScriptedClient(server, server.gamePort()) {}

ScriptedClient::ScriptedClient(devserver::Server& server, std::uint16_t port)
    : m_server(&server), m_stream(devserver::Stream::connect(server.options().address, port)) {
    // The object is made even if this fails; a wait on its closed stream gives up at the first
    // check and does not use up kPatience.
    EXPECT_TRUE(m_stream.isOpen()) << "cannot connect to port " << port;
}

ScriptedClient ScriptedClient::playing(devserver::Server& server, devserver::Role& role) {
    ScriptedClient client(server);
    client.logIn(role.account());
    client.enterGame(role);
    return client;
}

ScriptedClient ScriptedClient::newPlayer(devserver::Server& server, std::string_view name) {
    devserver::Accounts& accounts = server.accounts();
    return playing(server, accounts.createRole(accounts.named(name), name, kCareerFirst));
}

ScriptedClient ScriptedClient::reentering(devserver::Server& server, devserver::Role& role) {
    ScriptedClient client(server);
    // Set by hand, as this way back does not pass through enterGame().
    client.m_role = &role;
    const devserver::Account& account = role.account();
    const MSG_REENTER_GAME reentry{.accountId = account.id, .roleId = role.id(), .accessKey = account.accessKey};
    EXPECT_TRUE(client.ask<MSG_REENTER_GAME_R>(reentry).accepted) << "the server refused " << role.name << "'s return";
    return client;
}

void ScriptedClient::loseLine() {
    disconnect();
    // A client that never entered the game has no role to watch, so it only closes its stream.
    while (m_role && m_role->client())
        m_server->step();
}

void ScriptedClient::say(ChatChannel channel, std::string_view text, std::uint64_t targetId) {
    MSG_CHAT_MSG line{.channel = channel, .targetId = targetId};
    line.setText(text);
    send(line);
    sync();
}

void ScriptedClient::logIn(const devserver::Account& account) {
    const auto reply = ask<MSG_USER_LOGIN_R>(MSG_USER_LOGIN{.accountId = account.id, .accessKey = account.accessKey});
    EXPECT_TRUE(reply.accepted) << "the server refused " << account.name;
}

void ScriptedClient::enterGame(devserver::Role& role) {
    m_role = &role;
    send(MSG_ENTER_GAME{.roleId = role.id()});
    ask<MSG_ROLE_LOAD_FINISH>(MSG_REQUEST_ENTER_FIRST{.skipOpening = true});
    // The position is read after the wait above, as the server has the role loaded by then.
    send(MSG_LOAD_MAP_FINISH{.mapId = role.position.mapId});
    sync();
}

void ScriptedClient::sendBytes(std::span<const std::byte> bytes) {
    m_stream.send(bytes);
    m_stream.flush();
}

void ScriptedClient::sync() {
    ask<MSG_PULSE>(MSG_PULSE{});
}

void ScriptedClient::stepAWhile() {
    constexpr int kSteps = 20;
    int steps = 0;
    // The count goes up before each round: 1 to 20 let a round run and 21 ends the loop, which
    // makes 20 rounds if the line stays open.
    stepUntil([&] { return ++steps > kSteps; });
}

std::vector<MessageId> ScriptedClient::inbox() const {
    std::vector<MessageId> ids(m_inbox.size());
    std::ranges::transform(m_inbox, ids.begin(), idOf);
    return ids;
}

void ScriptedClient::clearInbox() {
    // Brings in what is still on its way, which would otherwise turn up after the clearing.
    sync();
    m_inbox.clear();
}

bool ScriptedClient::awaitClose() {
    return stepUntil([this] { return !m_stream.isOpen(); });
}

bool ScriptedClient::stepUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    // The condition is tested before the state of the stream, so awaitClose() gets true, not
    // false, when the line closes.
    while (!done()) {
        if (!m_stream.isOpen() || std::chrono::steady_clock::now() > deadline)
            return false;
        // In this order a request can go out, be handled and be answered within one round.
        m_stream.flush();
        m_server->step();
        m_stream.receive();
        while (const auto message = m_stream.nextMessage())
            m_inbox.emplace_back(message->begin(), message->end());
        std::this_thread::yield();
    }
    return true;
}

std::optional<ScriptedClient::Bytes> ScriptedClient::take(MessageId id) {
    const auto found = std::ranges::find(m_inbox, id, idOf);
    if (found == m_inbox.end())
        return std::nullopt;
    // Moved out before erase() destroys the element.
    Bytes message = std::move(*found);
    m_inbox.erase(found);
    return message;
}

ScriptedClient::Bytes ScriptedClient::awaitBytes(MessageId id) {
    if (!stepUntil([&] { return std::ranges::count(m_inbox, id, idOf) > 0; }))
        ADD_FAILURE() << "message " << id << " did not come; the inbox has " << testing::PrintToString(inbox());
    // After a failure this gives empty bytes, and await() falls back to a default message if they
    // do not decode, so the test runs on.
    return take(id).value_or(Bytes());
}
