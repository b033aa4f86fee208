/*
 * Drives the game's one Connection over a real loopback socket, with the fixture as both the
 * server's end and the connection's owner. open() makes the connection and accepts it as `peer`;
 * peerSends() and peerReceives() then work that end by hand, while pumpUntil() runs doUpdate() so
 * that messages reach the recorders. The recorders of the fixture share one list, so the order of
 * delivery across message types can be checked. The Connection is a singleton that outlives each
 * test, so the fixture has to attach and detach itself.
 */
#include "net/Connection.h"

#include "engine/core/Clock.h"
#include "net/NetDispatcher.h"
#include "net/NetHandler.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

template <MessageId Id>
struct Numbered : Message<Numbered<Id>, Id> {
    I32 number;
};
using Ping = Numbered<900>;
using Pong = Numbered<902>;
using Unknown = Numbered<904>;

// The claimed length is also the number of bytes returned, except that a whole header is always
// there, so a length below the header's can be sent too. It must not exceed sizeof(T), as the
// bytes are read out of the local message.
template <class T>
std::string wire(int number, std::size_t length = sizeof(T)) {
    T message;
    message.number = number;
    message.msgLength = length;
    return {reinterpret_cast<const char*>(&message), std::max(length, sizeof(_SMNET))};
}

template <class T>
struct Recorder : NetHandler {
    explicit Recorder(std::vector<int>& received) : received(received) { registeFunc(&Recorder::onMessage); }

    void onMessage(const T& message) {
        // Runs ahead of the recording, so a test can act in the middle of a delivery.
        if (before)
            before();
        received.push_back(message.number);
    }

    std::vector<int>& received;
    std::function<void()> before;
};

class ConnectionTest : public testing::Test, ConnectionOwner {
protected:
    ConnectionTest() {
        // No port is given, so the kernel picks a free one, and getsockname() reads it back. The
        // socket is bound but does not listen yet: until open() is called, connecting is refused.
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        EXPECT_EQ(::bind(m_listener, reinterpret_cast<sockaddr*>(&address), size), 0);
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ntohs(address.sin_port);
        connection.setOwner(this);
        // The address that the listener is bound to: a name needs a resolver, which a minimal system may not have.
        connection.ready("127.0.0.1", m_port);
    }

    ~ConnectionTest() override {
        // Shut down while the owner is still set, then detached: the singleton would otherwise
        // keep a pointer to a destroyed fixture.
        connection.shutDown();
        connection.setOwner(nullptr);
        ::close(peer);
        ::close(m_listener);
    }

    void notifyDisConnected() override { ++losses; }
    bool isInGame() const override { return inGame; }
    bool isRoleEntered() const override { return roleEntered; }

    // The listener takes the connection into its backlog, so the connecting thread is done before the accept.
    void open() {
        ASSERT_EQ(::listen(m_listener, 1), 0) << std::strerror(errno);
        connection.connect();
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (connection.isConnecting() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        ASSERT_TRUE(connection.isConnected())
            << "the game's connection to 127.0.0.1:" << m_port
            << (connection.isConnecting() ? " was still being made after " : " failed within ") << kPatience.count()
            << " s";
        // Polling first bounds the wait, where accept() alone could block for good. The exchange
        // below closes the peer of an earlier open(), so a test may connect again.
        pollfd waiting{.fd = m_listener, .events = POLLIN};
        ASSERT_EQ(::poll(&waiting, 1, kPatience.count() * 1000), 1) << "no connection reached the listener";
        ::close(std::exchange(peer, ::accept(m_listener, nullptr, nullptr)));
        ASSERT_GE(peer, 0) << std::strerror(errno);
    }

    void peerSends(std::string_view bytes) { ASSERT_EQ(::write(peer, bytes.data(), bytes.size()), ssize(bytes)); }

    void pumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        // After a fatal failure, such as a connection that was never made, nothing comes.
        while (!done() && !HasFatalFailure()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline);
            connection.doUpdate(0);
        }
        // One pass more than needed, so that a message or a loss too many shows up in the checks
        // that follow.
        connection.doUpdate(0);
    }

    void pumpUntilReceived(std::size_t count) {
        pumpUntil([&] { return received.size() >= count; });
    }

    // Reads until the peer holds `count` bytes.
    std::string peerReceives(std::size_t count) {
        // Returns all that was read, which can be more than `count`, so comparing it whole also
        // catches surplus bytes. With nothing to read, recv() gives -1, which counts as 0 bytes.
        std::string bytes;
        pumpUntil([&] {
            char chunk[65536];
            bytes.append(chunk, std::max<ssize_t>(::recv(peer, chunk, sizeof chunk, MSG_DONTWAIT), 0));
            return bytes.size() >= count;
        });
        return bytes;
    }

    Connection& connection = *Connection::getInstance();
    std::vector<int> received;
    Recorder<Ping> pings{received};
    Recorder<Pong> pongs{received};
    int peer = -1;
    int losses = 0;
    bool inGame = true;
    bool roleEntered = true;

private:
    static constexpr std::chrono::seconds kPatience{30};

    int m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    std::uint16_t m_port = 0;
};

TEST_F(ConnectionTest, CutsTheStreamAlikeHoweverItArrives) {
    std::vector<int> unseen;
    // Registered after the fixture's own Ping recorder, which goes on receiving: this one gets
    // nothing.
    const Recorder<Ping> latecomer(unseen);
    ASSERT_NO_FATAL_FAILURE(open());
    // Of the four messages two are delivered: Unknown has no handler and the second Ping is a byte
    // short. Pong 2 shows that skipping them leaves the stream in step.
    const std::string stream = wire<Ping>(1) + wire<Unknown>(9) + wire<Ping>(9, sizeof(Ping) - 1) + wire<Pong>(2);
    peerSends(stream);
    for (const char& byte : stream) {
        peerSends({&byte, 1});
        connection.doUpdate(0);
    }
    pumpUntilReceived(4);
    EXPECT_THAT(received, ElementsAre(1, 2, 1, 2));
    EXPECT_THAT(unseen, IsEmpty());
}

TEST_F(ConnectionTest, RequestsWaitAtTheGate) {
    ASSERT_NO_FATAL_FAILURE(open());
    inGame = false;
    pings.sendMsg(Ping{.number = 1});
    inGame = true;
    pings.sendMsg(Ping{.number = 2});
    // No doUpdate() runs before the shutdown, so this is what gets Ping 2 out. Ping 1 was sent
    // outside the game and never follows, and closing the connection oneself is no loss.
    connection.flush();
    connection.shutDown();
    EXPECT_EQ(peerReceives(sizeof(Ping)), wire<Ping>(2));
    EXPECT_EQ(losses, 0);
}

// Logged in, but with no role entered: what the server says of a world is unasked, and nothing answers it.
TEST_F(ConnectionTest, UntilARoleIsEnteredTheGateHearsAndSaysNothing) {
    ASSERT_NO_FATAL_FAILURE(open());
    roleEntered = false;
    peerSends(wire<Ping>(1));
    pongs.sendMsg(Pong{.number = 1});
    // Long enough for Ping 1 to be read and discarded while no role is entered; raising the flag
    // at once could let it through.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    while (std::chrono::steady_clock::now() < until)
        connection.doUpdate(0);
    roleEntered = true;
    peerSends(wire<Ping>(2));
    pongs.sendMsg(Pong{.number = 2});
    pumpUntilReceived(1);
    EXPECT_THAT(received, ElementsAre(2));
    EXPECT_EQ(peerReceives(sizeof(Pong)), wire<Pong>(2));
}

// How soon the connecting thread is done depends on the machine's load, so the frame that first sends is the one after
// the attempt began, never that frame by chance: on a stopped clock, a scenario then runs alike every time.
TEST_F(ConnectionTest, AnAttemptIsHeardOnlyAfterTheTickItBeganOn) {
    engine::Clock::freeze();
    ASSERT_NO_FATAL_FAILURE(open());
    pings.sendMsg(Ping{.number = 1});
    connection.doUpdate(0);
    pollfd readable{.fd = peer, .events = POLLIN};
    EXPECT_EQ(::poll(&readable, 1, 100), 0) << "the request went out on the tick that the attempt began on";
    engine::Clock::advance(std::chrono::milliseconds(20));
    EXPECT_EQ(peerReceives(sizeof(Ping)), wire<Ping>(1));
    engine::Clock::unfreeze();
}

TEST_F(ConnectionTest, APeerThatStopsReadingLosesNothingUntilTheBufferOverflows) {
    ASSERT_NO_FATAL_FAILURE(open());

    // Counts the sends tried, including the last, which overflowed the buffer and ended the
    // connection.
    int fitting = 0;
    for (; connection.isConnected(); ++fitting)
        connection.sendMsg(Ping{.number = fitting});
    pumpUntil([&] { return losses > 0; });
    EXPECT_EQ(losses, 1);

    // What did go out is whole and in order, although the kernel took the later sends only in part.
    const int sent = fitting - 1 - static_cast<int>(ByteQueue::kCapacity / sizeof(Ping)) - 1;
    // Left out of `sent` are the overflowing message, those that the full buffer may still hold,
    // and one that may have gone only in part. If 5000 were tried and the buffer held 100, 4898
    // are checked.
    const std::string bytes = peerReceives(sent * sizeof(Ping));
    for (int i = 0; i < sent; ++i)
        ASSERT_EQ(bytes.substr(i * sizeof(Ping), sizeof(Ping)), wire<Ping>(i));
}

TEST_F(ConnectionTest, EachLossIsReportedOnce) {
    // Nothing listens on the port before the first open(), so this attempt is refused.
    connection.connect();
    pumpUntil([&] { return connection.isIdle(); });
    EXPECT_EQ(losses, 1) << "refused";

    ASSERT_NO_FATAL_FAILURE(open());
    ::shutdown(peer, SHUT_RDWR);
    pumpUntil([&] { return connection.isIdle(); });
    EXPECT_EQ(losses, 2) << "closed";

    ASSERT_NO_FATAL_FAILURE(open());
    // The bad length ends the connection, so the whole Ping after it is not delivered, while the
    // one before it is.
    peerSends(wire<Ping>(1) + wire<Ping>(9, sizeof(_SMNET) - 1) + wire<Ping>(9));
    pumpUntil([&] { return connection.isIdle(); });
    EXPECT_EQ(losses, 3) << "a length below the header's";
    EXPECT_THAT(received, ElementsAre(1));
}

TEST_F(ConnectionTest, AHandlerThatReconnectsEndsThePass) {
    ASSERT_NO_FATAL_FAILURE(open());
    // Runs inside the delivery of Ping 1. Pong 9, sent along with it on the old connection, must
    // not be delivered after the switch; `peer` is the new connection's end by the time Pong 2 is
    // sent.
    pings.before = [&] {
        connection.shutDown();
        open();
    };
    peerSends(wire<Ping>(1) + wire<Pong>(9));
    pumpUntilReceived(1);
    peerSends(wire<Pong>(2));
    pumpUntilReceived(2);
    EXPECT_THAT(received, ElementsAre(1, 2));
    EXPECT_EQ(losses, 0);
}

TEST_F(ConnectionTest, HeldMessagesComeLaterInOrderUnlessTheHoldsAreDropped) {
    ASSERT_NO_FATAL_FAILURE(open());
    pings.setHold(true);
    peerSends(wire<Ping>(2) + wire<Ping>(3) + wire<Ping>(9) + wire<Pong>(1));
    pumpUntilReceived(1);

    // Each Ping delivered puts the hold back, so a release lets exactly one through: 2, then 3,
    // with 9 still held.
    pings.before = [&] { pings.setHold(true); };
    for (const std::size_t count : {2, 3}) {
        pings.setHold(false);
        pumpUntilReceived(count);
        EXPECT_EQ(received.size(), count);
    }

    // Discards the held Ping 9 and lifts the hold as well, or Ping 4 would not arrive.
    NetDispatcher::getInstance()->dropHolds();
    peerSends(wire<Ping>(4));
    pumpUntilReceived(4);
    EXPECT_THAT(received, ElementsAre(1, 2, 3, 4));
}

} // namespace
