// The one TCP connection to a login or game server. A short-lived thread establishes it; from then on the frame loop
// pumps it, sending what was queued and cutting what arrived into messages for the dispatcher, without allocating.
#pragma once

#include "net/ByteQueue.h"
#include "net/Message.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// Whoever decides where and when to connect.
class ConnectionOwner {
public:
    // The connection could not be made, or was lost. It is idle again.
    virtual void notifyDisConnected() = 0;
    // Whether the player is logged in to a game server, so that the features' requests may go out.
    virtual bool isInGame() const = 0;
    // Whether a role of the account has been entered. Until then the server has no world to tell of, and the features
    // neither hear it nor speak.
    virtual bool isRoleEntered() const = 0;

protected:
    ~ConnectionOwner() = default;
};

class Connection {
public:
    static Connection* getInstance();

    void setOwner(ConnectionOwner* owner) { m_owner = owner; }
    bool isInGame() const { return m_owner && m_owner->isInGame(); }
    bool isRoleEntered() const { return m_owner && m_owner->isRoleEntered(); }

    // Sets where connect() goes. Both act only while idle.
    bool ready(std::string_view host, std::uint16_t port);
    // Empties both buffers; messages queued from now on wait for the connection.
    void connect();
    // Acts only while connected, and tells nobody.
    void shutDown();

    bool isIdle() const { return state() == State::Idle; }
    bool isConnecting() const { return state() == State::Connecting; }
    bool isConnected() const { return state() == State::Connected; }

    // Queues the message for the next doUpdate() or flush().
    void sendMsg(const _SMNET& message);
    void flush();

    void doUpdate(float dt);

private:
    enum class State { Connecting, Idle, Failed, Connected };
    struct Link;

    static void connectStart(Link& link, const std::string& host, std::uint16_t port);

    State state() const;
    void sendAllMsgs();
    void recvMsgs();
    void dispatchMsgs();
    void reportLoss();

    ConnectionOwner* m_owner = nullptr;
    std::string m_host;
    std::uint16_t m_port = 0;
    std::shared_ptr<Link> m_link; // null while idle; shared with the connect thread
    unsigned m_connectCount = 0;
    // When the attempt began, on the engine's steady clock.
    std::int64_t m_connectTick = 0;
    ByteQueue m_outgoing;
    ByteQueue m_incoming;
};
