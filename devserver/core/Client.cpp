/*
 * Outgoing messages pass one gate here: a closed connection or a suppressed id drops them, and the
 * rest are logged, then either queued for a slow line or handed to the stream.
 */
#include "devserver/core/Client.h"

#include "devserver/core/Server.h"
#include "engine/core/Clock.h"

namespace devserver {

std::uint64_t Client::roleId() const {
    return m_role ? m_role->id() : 0;
}

void Client::admit(Account& account) {
    m_account = &account;
    // Any stage but AtLoginPort leads to ChoosingRole, so this must not be called on a client that
    // is already playing.
    m_stage = m_stage == Stage::AtLoginPort ? Stage::ChoosingLine : Stage::ChoosingRole;
}

void Client::send(const _SMNET& message) {
    if (!isOpen() || m_server.router().isSuppressed(message.msgId, roleId()))
        return;
    m_server.log().record(MessageLog::Direction::Sent, roleId(), message.bytes());
    if (!holdsBack(message, false))
        m_stream.send(message.bytes());
}

void Client::sendAhead(const _SMNET& message) {
    if (!isOpen() || m_server.router().isSuppressed(message.msgId, roleId()))
        return;
    m_server.log().record(MessageLog::Direction::Sent, roleId(), message.bytes());
    if (!holdsBack(message, true))
        m_stream.sendAhead(message.bytes());
}

bool Client::holdsBack(const _SMNET& message, bool ahead) {
    const std::int64_t delay = m_server.router().lineDelay(roleId());
    // With the delay back at 0, a message still queues behind those waiting, so that it cannot
    // overtake them.
    if (delay <= 0 && m_lateOut.empty())
        return false;
    const auto bytes = message.bytes();
    m_lateOut.push_back({engine::Clock::steadyMilliseconds() + delay, {bytes.begin(), bytes.end()}, ahead});
    return true;
}

} // namespace devserver
