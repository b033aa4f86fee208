/*
 * Moves bytes between TCP sockets and two buffers, and cuts what arrives into messages by the
 * length in their header. Outgoing bytes lie in one flat buffer, with a parallel queue of lengths
 * and marks that says where each message ends and whether it may go; the two must change together.
 * A message is queued, sealed with a mark, and sent by a flush that releases that mark. Closing
 * stops the traffic in both directions but leaves the queue to later flushes, while a cut drops
 * everything at once.
 */
#include "devserver/core/Stream.h"

#include "engine/core/Log.h"
#include "net/Message.h"

#include <array>
#include <cerrno>
#include <system_error>

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace devserver {
namespace {

// One read a step, so that a flooding peer cannot starve the others.
constexpr std::size_t kReadSize = std::size_t{16} * 1024;
// A queue of exactly this size is still accepted; the message that would pass it cuts the stream.
constexpr std::size_t kMaxUnsentBytes = std::size_t{4} * 1024 * 1024;

std::optional<sockaddr_in> parseEndpoint(const std::string& address, std::uint16_t port) {
    sockaddr_in endpoint{.sin_family = AF_INET, .sin_port = htons(port)};
    if (inet_pton(AF_INET, address.c_str(), &endpoint.sin_addr) != 1) {
        // inet_pton() sets no errno for malformed text, and the listener's log line reads errno
        // for its reason.
        errno = EINVAL;
        return std::nullopt;
    }
    return endpoint;
}

sockaddr_in localEndpoint(const Descriptor& socket) {
    sockaddr_in endpoint{};
    socklen_t size = sizeof endpoint;
    getsockname(socket.get(), reinterpret_cast<sockaddr*>(&endpoint), &size);
    return endpoint;
}

void enableOption(const Descriptor& socket, int level, int option) {
    const int on = 1;
    setsockopt(socket.get(), level, option, &on, sizeof on);
}

bool shouldRetryLater() {
    // Nothing to read, no room to write, or a signal in between: the connection itself is still
    // good.
    return errno == EAGAIN || errno == EINTR;
}

} // namespace

Descriptor::~Descriptor() {
    if (m_value >= 0)
        ::close(m_value);
}

Stream::Stream(Descriptor socket) : m_socket(std::move(socket)) {
    if (m_socket)
        enableOption(m_socket, IPPROTO_TCP, TCP_NODELAY);
}

Stream Stream::connect(const std::string& address, std::uint16_t port) {
    Descriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const auto endpoint = parseEndpoint(address, port);
    const bool connected =
        endpoint && ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&*endpoint), sizeof *endpoint) == 0;
    // On failure the local descriptor closes the socket as it goes, and the stream gets an empty
    // one.
    return Stream(connected ? std::move(socket) : Descriptor());
}

std::string Stream::localAddress() const {
    const sockaddr_in endpoint = localEndpoint(m_socket);
    std::array<char, INET_ADDRSTRLEN> text{};
    inet_ntop(AF_INET, &endpoint.sin_addr, text.data(), text.size());
    return text.data();
}

void Stream::receive() {
    // The bytes already handed out are dropped here, not in nextMessage(), whose spans point into
    // this buffer. This shifts it, so earlier spans end with this call.
    m_incoming.erase(m_incoming.begin(), m_incoming.begin() + static_cast<std::ptrdiff_t>(m_consumed));
    m_consumed = 0;
    if (!isOpen())
        return;

    std::array<std::byte, kReadSize> chunk;
    // The flag is needed because sockets from connect() and accept() are themselves in blocking
    // mode.
    const ssize_t count = ::recv(m_socket.get(), chunk.data(), chunk.size(), MSG_DONTWAIT);
    if (count > 0)
        m_incoming.insert(m_incoming.end(), chunk.begin(), chunk.begin() + count);
    else if (count == 0 || !shouldRetryLater())
        m_socket = Descriptor();
}

std::optional<std::span<const std::byte>> Stream::nextMessage() {
    const auto unread = std::span<const std::byte>(m_incoming).subspan(m_consumed);
    if (unread.size() < sizeof(_SMNET))
        return std::nullopt;

    const std::size_t length = _SMNET::view(unread).msgLength;
    // The length counts the header too. One below the header's size cannot be a message, and zero
    // would yield the same place again without end.
    if (length < sizeof(_SMNET)) {
        close();
        return std::nullopt;
    }
    if (length > unread.size())
        return std::nullopt;
    m_consumed += length;
    return unread.first(length);
}

void Stream::send(std::span<const std::byte> bytes) {
    if (isOpen() && m_outgoing.size() + bytes.size() > kMaxUnsentBytes)
        cut();
    // Also true right after the cut above, so the message that overflowed the queue is dropped
    // with the rest.
    if (!isOpen())
        return;
    m_outgoing.insert(m_outgoing.end(), bytes.begin(), bytes.end());
    m_queued.push_back({bytes.size(), false});
    m_unsealed = true;
}

void Stream::sendAhead(std::span<const std::byte> bytes) {
    if (isOpen() && m_outgoing.size() + bytes.size() > kMaxUnsentBytes)
        cut();
    if (!isOpen())
        return;
    const auto [at, place] = aheadEnd();
    m_outgoing.insert(m_outgoing.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin(), bytes.end());
    m_queued.insert(m_queued.begin() + static_cast<std::ptrdiff_t>(place), {bytes.size(), true});
}

// The one partly sent goes on before all else, lest the peer read the middle of a message as its start.
std::pair<std::size_t, std::size_t> Stream::aheadEnd() const {
    std::size_t bytes = 0;
    std::size_t place = 0;
    for (; place < m_queued.size() && (m_queued[place].ahead || (place == 0 && m_frontSent > 0)); ++place)
        bytes += m_queued[place].length;
    // The lengths count whole messages, but the sent part of the first has left the buffer. With 4
    // of 10 bytes sent, then 5 ahead and 8 ordinary, the next one ahead goes in at byte 15 - 4 =
    // 11, place 2.
    return {bytes - (place > 0 ? m_frontSent : 0), place};
}

void Stream::seal(std::uint64_t mark) {
    if (!std::exchange(m_unsealed, false))
        return;
    // Walks back from the newest message to the first that has a mark already. Those sent ahead
    // keep the highest mark, since they go out regardless of it.
    for (auto queued = m_queued.rbegin(); queued != m_queued.rend() && queued->mark == kAllMarks; ++queued) {
        if (!queued->ahead)
            queued->mark = mark;
    }
}

std::size_t Stream::releasedEnd(std::uint64_t released) const {
    std::size_t bytes = 0;
    for (std::size_t place = 0; place < m_queued.size(); ++place) {
        const Queued& queued = m_queued[place];
        // A message that is partly out counts whatever its mark, as the peer already has its
        // start. An unsealed one has the highest mark and so stops the count.
        if (!queued.ahead && !(place == 0 && m_frontSent > 0) && queued.mark > released)
            break;
        bytes += queued.length;
    }
    return bytes - (m_queued.empty() ? 0 : m_frontSent);
}

void Stream::flush(std::uint64_t released) {
    // With lengths 10 and 8, marks 3 and 4, and 3 released, 10 bytes may go. Releasing the highest
    // mark skips the count and takes unsealed messages too.
    const std::size_t length = released == kAllMarks ? m_outgoing.size() : releasedEnd(released);
    const bool heldBack = length < m_outgoing.size();
    if (m_socket && length > 0)
        sendQueued(length);
    // Whether something was held back is measured before the send. An empty buffer despite that
    // means the send failed and cleared the queue, so there is nothing left to wait for.
    if (m_closing && (!heldBack || m_outgoing.empty()))
        cut();
}

void Stream::sendQueued(std::size_t length) {
    const ssize_t count = ::send(m_socket.get(), m_outgoing.data(), length, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (count >= 0) {
        m_outgoing.erase(m_outgoing.begin(), m_outgoing.begin() + count);
        m_frontSent += static_cast<std::size_t>(count);
        // Drops the messages that are fully out: 12 bytes sent of lengths 10 and 8 remove the
        // first and leave 2 counted against the second.
        while (!m_queued.empty() && m_frontSent >= m_queued.front().length) {
            m_frontSent -= m_queued.front().length;
            m_queued.pop_front();
        }
    } else if (!shouldRetryLater()) {
        // receive() reports the loss, after the peer's last messages
        m_outgoing.clear();
        m_queued.clear();
        m_frontSent = 0;
    }
}

void Stream::close() {
    m_consumed = m_incoming.size();
    m_closing = true;
    if (m_outgoing.empty())
        cut();
}

// What the system did not take of the last flush is dropped, as the peer is not reading it.
void Stream::cut() {
    m_consumed = m_incoming.size();
    m_socket = Descriptor();
    m_outgoing.clear();
    m_queued.clear();
    m_frontSent = 0;
}

std::optional<Listener> Listener::open(const std::string& address, std::uint16_t port) {
    Descriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    // Only for a fixed port: two servers that both ask for a free one could otherwise be given the same.
    if (port != 0)
        enableOption(socket, SOL_SOCKET, SO_REUSEADDR);

    const auto endpoint = parseEndpoint(address, port);
    if (!endpoint || ::bind(socket.get(), reinterpret_cast<const sockaddr*>(&*endpoint), sizeof *endpoint) != 0 ||
        ::listen(socket.get(), SOMAXCONN) != 0) {
        // The conditions stop at the first failure, so errno still belongs to the call that
        // failed.
        engine::logError("cannot listen on {}:{}: {}", address, port, std::generic_category().message(errno));
        return std::nullopt;
    }
    return Listener(std::move(socket));
}

std::uint16_t Listener::port() const {
    // Asked of the system, so that it is the real port also when 0 was requested.
    return ntohs(localEndpoint(m_socket).sin_port);
}

// Only once a connection waits: the system makes a socket for every accept and, when none waits, frees it again in
// batches later, on whichever thread then runs, which a server that looks at its ports every step pays for in steps.
std::optional<Stream> Listener::accept() {
    pollfd waiting{.fd = m_socket.get(), .events = POLLIN, .revents = 0};
    if (::poll(&waiting, 1, 0) != 1 || (waiting.revents & POLLIN) == 0)
        return std::nullopt;
    // The waiting connection may be gone by now; the listening socket is non-blocking, so this
    // returns without one and does not stall the caller.
    Descriptor socket(::accept4(m_socket.get(), nullptr, nullptr, SOCK_CLOEXEC));
    if (!socket)
        return std::nullopt;
    return Stream(std::move(socket));
}

} // namespace devserver
