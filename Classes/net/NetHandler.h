// What makes a logic module take part in the protocol: it registers a member function for each message that it
// receives, and hears and speaks through a gate that stays shut until a role has entered the game.
#pragma once

#include "net/Message.h"

#include <cstddef>
#include <functional>

class MessageHandler {
public:
    MessageHandler() = default;
    MessageHandler(const MessageHandler&) = delete;
    MessageHandler& operator=(const MessageHandler&) = delete;
    virtual ~MessageHandler();

    // While a handler holds, its messages are parked, to be delivered in order once it lets go.
    void setHold(bool hold) { m_hold = hold; }
    bool isHolding() const { return m_hold; }
    // Whether its messages are taken now; the others are dropped.
    virtual bool hearsServer() const { return true; }

private:
    bool m_hold = false;
};

class NetHandler : public MessageHandler {
public:
    using Receiver = std::function<void(const _SMNET&)>;

    // Dropped silently while the gate is shut.
    void sendMsg(const _SMNET& message) const;
    bool hearsServer() const override;

protected:
    // The id comes from the handler's parameter: registeFunc(&LogicProp::onUseItemR). The handler sees only messages
    // that are long enough, in place, so it keeps no reference to one. The first registration of an id wins.
    template <class Module, class Received>
    void registeFunc(void (Module::*handler)(const Received&)) {
        registeFunc(Received::kId, Received::fixedSize(), [this, handler](const _SMNET& message) {
            (static_cast<Module*>(this)->*handler)(static_cast<const Received&>(message));
        });
    }

    // For a message whose arrival is all that matters: registeFunc<MSG_TAKE_OVER>(&LogicLogin::onForceOffline).
    template <class Received, class Module>
    void registeFunc(void (Module::*handler)()) {
        registeFunc(Received::kId, Received::fixedSize(),
                    [this, handler](const _SMNET&) { (static_cast<Module*>(this)->*handler)(); });
    }

    // Lets this module hear and speak in every login state.
    void openGate() { m_gated = false; }

private:
    void registeFunc(MessageId id, std::size_t minimumLength, Receiver receiver);

    bool m_gated = true;
};
