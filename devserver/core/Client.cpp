#include "devserver/core/Client.h"

#include "devserver/core/Server.h"

namespace devserver {

std::uint64_t Client::roleId() const {
    return m_role ? m_role->id() : 0;
}

void Client::admit(Account& account) {
    m_account = &account;
    m_stage = m_stage == Stage::AtLoginPort ? Stage::ChoosingLine : Stage::ChoosingRole;
}

void Client::send(const _SMNET& message) {
    if (!isOpen() || m_server.router().isSuppressed(message.msgId, roleId()))
        return;
    m_server.log().record(MessageLog::Direction::Sent, roleId(), message.bytes());
    m_stream.send(message.bytes());
}

void Client::sendAhead(const _SMNET& message) {
    if (!isOpen() || m_server.router().isSuppressed(message.msgId, roleId()))
        return;
    m_server.log().record(MessageLog::Direction::Sent, roleId(), message.bytes());
    m_stream.sendAhead(message.bytes());
}

} // namespace devserver
