// Non-blocking TCP for the server: a listening port, and a connection that is cut into whole messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace devserver {

// A socket descriptor that closes with its object.
class Descriptor {
public:
    explicit Descriptor(int value = -1) : m_value(value) {}
    Descriptor(Descriptor&& other) noexcept : m_value(std::exchange(other.m_value, -1)) {}
    Descriptor& operator=(Descriptor other) noexcept {
        std::swap(m_value, other.m_value);
        return *this;
    }
    ~Descriptor();

    explicit operator bool() const { return m_value >= 0; }
    int get() const { return m_value; }

private:
    int m_value;
};

class Stream {
public:
    explicit Stream(Descriptor socket);

    // Blocks until connected. The stream is closed when that fails.
    static Stream connect(const std::string& address, std::uint16_t port);

    // False once either end has closed it.
    bool isOpen() const { return m_socket && !m_closing; }
    // Closed by this end, with messages queued that have yet to go out.
    bool isClosing() const { return m_socket && m_closing; }
    // The dotted address under which the peer reached this end.
    std::string localAddress() const;

    // Takes in what has arrived. The messages that came before the peer closed can still be read.
    void receive();
    // The next whole message, valid until receive(). A length that frames nothing closes the stream.
    std::optional<std::span<const std::byte>> nextMessage();

    // Queues a message for flush(). A peer that lets too many pile up is disconnected.
    void send(std::span<const std::byte> bytes);
    // The same, ahead of every message queued but the one going out, and sent even while the rest is held back.
    void sendAhead(std::span<const std::byte> bytes);
    // Marks every message queued since the last seal with `mark`, by which flush() lets it go.
    void seal(std::uint64_t mark);
    // Sends what the system takes of the queue: what was sent ahead, and in order the messages sealed with a mark up
    // to `released`; any other message holds back those after it. Every message goes with the most that a mark can
    // be, sealed or not. A stream that is closing is cut after the first flush that holds nothing back, or once
    // nothing is left to send.
    void flush(std::uint64_t released = kAllMarks);
    static constexpr std::uint64_t kAllMarks = ~std::uint64_t{0};

    // Takes no more messages in or out, and forgets those not read yet. What is queued stays, for flush() to send
    // before it cuts the stream, so that what is held back goes out with the others and never ahead of them.
    void close();

private:
    void sendQueued(std::size_t length);
    // Cuts the stream at once, with whatever it had yet to send or to read.
    void cut();

    Descriptor m_socket;
    bool m_closing = false;
    std::vector<std::byte> m_incoming;
    std::size_t m_consumed = 0;
    // How far the messages queued ahead reach into `m_outgoing`, and where the next one goes in `m_queued`.
    std::pair<std::size_t, std::size_t> aheadEnd() const;
    // How far the messages that may go reach into `m_outgoing`.
    std::size_t releasedEnd(std::uint64_t released) const;

    std::vector<std::byte> m_outgoing;
    // Each message in it: its length, whether it was sent ahead, and its seal's mark, the most that one can be until
    // it is sealed. The first may be partly sent already.
    struct Queued {
        std::size_t length;
        bool ahead;
        std::uint64_t mark = kAllMarks;
    };
    bool m_unsealed = false; // a message was queued since the last seal
    std::deque<Queued> m_queued;
    std::size_t m_frontSent = 0;
};

class Listener {
public:
    // Port 0 takes a free one.
    static std::optional<Listener> open(const std::string& address, std::uint16_t port);

    std::uint16_t port() const;
    std::optional<Stream> accept();

private:
    explicit Listener(Descriptor socket) : m_socket(std::move(socket)) {}

    Descriptor m_socket;
};

} // namespace devserver
