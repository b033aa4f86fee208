#include "devserver/core/ServerDoor.h"

#include "engine/core/Clock.h"

#include <utility>

namespace devserver {

void ServerDoor::heard(Client& client) {
    client.m_lastHeard = engine::Clock::steadyMilliseconds();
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
    return std::exchange(role.m_missedMessages, {});
}

} // namespace devserver
