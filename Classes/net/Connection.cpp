#include "net/Connection.h"

#include "engine/core/Clock.h"
#include "net/KxSocket.h"
#include "net/NetDispatcher.h"

#include <array>
#include <atomic>
#include <thread>

namespace {

constexpr std::size_t kMaxBytesPerFrame = 4096;

} // namespace

// The socket belongs to the connect thread until that publishes a state other than Connecting.
struct Connection::Link {
    std::atomic<State> state = State::Connecting;
    KxSocket socket;
};

Connection* Connection::getInstance() {
    // Never destroyed: the game logs out while the process exits.
    static auto* const connection = new Connection;
    return connection;
}

Connection::State Connection::state() const {
    return m_link ? m_link->state.load() : State::Idle;
}

bool Connection::ready(std::string_view host, std::uint16_t port) {
    if (!isIdle())
        return false;
    m_host = host;
    m_port = port;
    return true;
}

void Connection::connect() {
    if (!isIdle())
        return;
    m_outgoing.clear();
    m_incoming.clear();
    ++m_connectCount;
    m_connectTick = engine::Clock::steadyTime().count();
    m_link = std::make_shared<Link>();
    std::thread([link = m_link, host = m_host, port = m_port] { connectStart(*link, host, port); }).detach();
}

void Connection::connectStart(Link& link, const std::string& host, std::uint16_t port) {
    const bool connected = link.socket.Create() && link.socket.Connect(host, port) && link.socket.SetBlock(false);
    if (!connected)
        link.socket.Close();
    link.state = connected ? State::Connected : State::Failed;
}

void Connection::shutDown() {
    if (!isConnected())
        return;
    m_link->socket.Close();
    m_link.reset();
}

void Connection::sendMsg(const _SMNET& message) {
    if (m_outgoing.append(message.bytes()))
        return;
    flush();
    if (!m_outgoing.append(message.bytes()) && isConnected()) {
        // Skipping a request would leave client and server apart. The owner hears of it on the next frame, not in the
        // middle of whatever is sending.
        m_link->socket.Close();
        m_link->state = State::Failed;
    }
}

void Connection::flush() {
    if (isConnected())
        sendAllMsgs();
}

void Connection::doUpdate(float /*dt*/) {
    // How soon the connecting thread is done depends on the machine's load, so its outcome is heard on a later tick
    // than the one the attempt began on: the same frame would hear it or not by chance.
    const State now = state();
    if (now != State::Idle && now != State::Connecting && engine::Clock::steadyTime().count() == m_connectTick)
        return;
    switch (now) {
    case State::Failed: reportLoss(); break;
    case State::Connected:
        sendAllMsgs();
        recvMsgs();
        NetDispatcher::getInstance()->dispatchCachingMsg();
        break;
    case State::Connecting:
    case State::Idle: break;
    }
}

void Connection::sendAllMsgs() {
    // After an error the bytes are dropped; the next read reports the loss.
    m_outgoing.erase(0, m_link->socket.Send(m_outgoing.bytes()).value_or(m_outgoing.size()));
}

void Connection::recvMsgs() {
    std::array<std::byte, kMaxBytesPerFrame> chunk;
    const auto received = m_link->socket.Recv(chunk);
    if (!received)
        return;
    if (*received > 0 && m_incoming.append(std::span(chunk).first(*received)))
        dispatchMsgs();
    else
        reportLoss();
}

void Connection::dispatchMsgs() {
    const unsigned connectCount = m_connectCount;
    std::span<const std::byte> rest = m_incoming.bytes();
    while (rest.size() >= sizeof(_SMNET)) {
        const _SMNET& message = _SMNET::view(rest);
        const std::size_t length = message.msgLength;
        if (length < sizeof(_SMNET))
            return reportLoss();
        if (length > rest.size())
            break;

        NetDispatcher::getInstance()->dispatchMessage(message);
        // A handler that reconnects may be connected again already, so the state alone does not tell.
        if (!isConnected() || m_connectCount != connectCount)
            return;
        rest = rest.subspan(length);
    }
    m_incoming.erase(0, m_incoming.size() - rest.size());
}

void Connection::reportLoss() {
    shutDown();
    m_link.reset();
    if (m_owner)
        m_owner->notifyDisConnected();
}
