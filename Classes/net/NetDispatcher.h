// Hands each received message to the one handler of its id, or parks it while that handler holds. Unknown ids and
// messages too short for their type are dropped. Frame thread only.
#pragma once

#include "net/ByteQueue.h"
#include "net/NetHandler.h"

#include <cstddef>
#include <unordered_map>

class MessageDispatcher {
public:
    void registerFunc(MessageId id, MessageHandler& handler, std::size_t minimumLength, NetHandler::Receiver receiver);
    void unregister(const MessageHandler& handler);
    bool isRegistered(MessageId id) const { return m_routes.contains(id); }
    // Null when no handler has the id.
    const MessageHandler* handlerOf(MessageId id) const;

    // The caller vouches that the header's length in bytes is there.
    void dispatchMessage(const _SMNET& message);
    // Delivers the parked messages whose handlers have let go.
    void dispatchCachingMsg();
    // Ends every hold and forgets what was parked.
    void dropHolds();

private:
    struct Route {
        MessageHandler* handler;
        std::size_t minimumLength;
        NetHandler::Receiver receiver;
    };

    void pushMessage(const _SMNET& message);
    void clearPool();

    std::unordered_map<MessageId, Route> m_routes;
    ByteQueue m_pool;
    unsigned m_poolGeneration = 0;
};

class NetDispatcher : public MessageDispatcher {
public:
    static NetDispatcher* getInstance();
};
