/*
 * Ties a module to the shared dispatcher and connection, its address identifying its routes until
 * the destructor removes them.
 */
#include "net/NetHandler.h"

#include "net/Connection.h"
#include "net/NetDispatcher.h"

#include <utility>

MessageHandler::~MessageHandler() {
    NetDispatcher::getInstance()->unregister(*this);
}

void NetHandler::sendMsg(const _SMNET& message) const {
    Connection* connection = Connection::getInstance();
    // Speaking needs both the game login and an entered role; hearing needs only the role.
    if (!m_gated || (connection->isInGame() && connection->isRoleEntered()))
        connection->sendMsg(message);
}

bool NetHandler::hearsServer() const {
    return !m_gated || Connection::getInstance()->isRoleEntered();
}

void NetHandler::registeFunc(MessageId id, std::size_t minimumLength, Receiver receiver) {
    NetDispatcher::getInstance()->registerFunc(id, *this, minimumLength, std::move(receiver));
}
