/*
 * Carries out the server's hold on connections and roles by changing their private state directly.
 * On a slow line, requests and sent messages wait in two queues of the client, each entry with its
 * due time on the steady clock, and leave from the front. Role and client point at each other, and
 * both ends are set or cleared together.
 */
#include "devserver/core/ServerDoor.h"

#include "devserver/core/Server.h"
#include "engine/core/Clock.h"

#include <utility>

namespace devserver {

void ServerDoor::heard(Client& client) {
    client.m_lastHeard = engine::Clock::steadyMilliseconds();
}

bool ServerDoor::holdsBack(Client& client, std::span<const std::byte> request) {
    const std::int64_t delay = client.m_server.router().lineDelay(client.roleId());
    // Once a request waits, later ones queue behind it even when the delay has dropped to zero, so
    // that requests keep their order.
    if (delay <= 0 && client.m_lateIn.empty())
        return false;
    client.m_lateIn.push_back({engine::Clock::steadyMilliseconds() + delay, {request.begin(), request.end()}});
    return true;
}

std::optional<std::vector<std::byte>> ServerDoor::dueRequest(Client& client) {
    // Looks at the front alone: one queued later with a shorter delay still waits for those before
    // it.
    if (client.m_lateIn.empty() || client.m_lateIn.front().due > engine::Clock::steadyMilliseconds())
        return std::nullopt;
    std::vector<std::byte> request = std::move(client.m_lateIn.front().bytes);
    client.m_lateIn.pop_front();
    return request;
}

void ServerDoor::sendDue(Client& client) {
    const std::int64_t now = engine::Clock::steadyMilliseconds();
    while (!client.m_lateOut.empty() && client.m_lateOut.front().due <= now) {
        const Client::Late& late = client.m_lateOut.front();
        if (late.ahead)
            client.m_stream.sendAhead(late.bytes);
        else
            client.m_stream.send(late.bytes);
        // Removed only after sending, since `late` refers to the entry itself.
        client.m_lateOut.pop_front();
    }
}

void ServerDoor::attach(Client& client, Role& role) {
    client.m_role = &role;
    client.m_stage = Stage::Playing;
    role.m_client = &client;
}

void ServerDoor::detach(Role& role) {
    if (Client* client = std::exchange(role.m_client, nullptr)) {
        client->m_role = nullptr;
        client->m_stage = Stage::ChoosingRole;
    }
}

void ServerDoor::stopPlaying(Role& role) {
    role.m_playing = false;
    role.m_missedMessages.clear();
    role.m_reconnectDeadline.reset();
}

std::vector<std::vector<std::byte>> ServerDoor::reconnected(Role& role) {
    role.m_reconnectDeadline.reset();
    // Leaves the role with an empty list, so nothing is handed out twice.
    return std::exchange(role.m_missedMessages, {});
}

} // namespace devserver
