/*
 * Routes messages by id: an arriving one goes straight to its receiver or into a pool, which
 * dispatchCachingMsg drains as handlers stop holding. A generation counter tells a drain in
 * progress that the pool was emptied under it.
 */
#include "net/NetDispatcher.h"

#include "engine/core/Log.h"

#include <utility>

void MessageDispatcher::registerFunc(MessageId id, MessageHandler& handler, std::size_t minimumLength,
                                     NetHandler::Receiver receiver) {
    m_routes.try_emplace(id, Route{&handler, minimumLength, std::move(receiver)});
}

void MessageDispatcher::unregister(const MessageHandler& handler) {
    // One handler may own several ids, so the whole table is searched by address.
    std::erase_if(m_routes, [&](const auto& entry) { return entry.second.handler == &handler; });
}

const MessageHandler* MessageDispatcher::handlerOf(MessageId id) const {
    const auto found = m_routes.find(id);
    return found == m_routes.end() ? nullptr : found->second.handler;
}

void MessageDispatcher::dispatchMessage(const _SMNET& message) {
    const auto found = m_routes.find(message.msgId);
    if (found == m_routes.end())
        return;

    const Route& route = found->second;
    // Length and gate are checked before parking, so the drain does not check them again.
    if (message.msgLength < route.minimumLength)
        engine::logWarning("dropped message {}: only {} bytes", message.msgId.get(), message.msgLength.get());
    else if (!route.handler->hearsServer())
        engine::logWarning("dropped message {}: no role has entered the game", message.msgId.get());
    else if (route.handler->isHolding())
        pushMessage(message);
    else
        route.receiver(message);
}

void MessageDispatcher::dispatchCachingMsg() {
    const unsigned generation = m_poolGeneration;
    std::size_t offset = 0;
    while (offset < m_pool.size()) {
        const _SMNET& message = _SMNET::view(m_pool.bytes().subspan(offset));
        if (const auto found = m_routes.find(message.msgId); found != m_routes.end()) {
            if (found->second.handler->isHolding()) {
                // Held messages are stepped over, not waited for. With a held 12-byte message
                // ahead of a 20-byte one that is free, offset becomes 12, the second is delivered
                // and erased there, and offset stays 12 for whatever moves up.
                offset += message.msgLength;
                continue;
            }
            found->second.receiver(message);
            // The receiver may have called dropHolds, after which neither offset nor message
            // describes the pool.
            if (m_poolGeneration != generation)
                return;
        }
        // Erased only after delivery, since the receiver reads the message in place. One whose
        // route is gone is erased undelivered.
        m_pool.erase(offset, message.msgLength);
    }
}

void MessageDispatcher::dropHolds() {
    for (auto& [id, route] : m_routes)
        route.handler->setHold(false);
    clearPool();
}

void MessageDispatcher::pushMessage(const _SMNET& message) {
    m_pool.append(message.bytes());
}

void MessageDispatcher::clearPool() {
    m_pool.clear();
    ++m_poolGeneration;
}

NetDispatcher* NetDispatcher::getInstance() {
    // Never destroyed: modules unregister as they go, which may be while the process exits.
    static auto* const dispatcher = new NetDispatcher;
    return dispatcher;
}
