/*
 * Wraps one POSIX stream socket, with a descriptor of -1 standing for none. Create comes first,
 * then Connect while the socket still blocks, then SetBlock(false), after which Send and Recv
 * return at once and suit a frame loop.
 */
#include "net/KxSocket.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

bool KxSocket::Create() {
    // Calling Create again would otherwise leak the descriptor still held.
    Close();
    m_descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_descriptor < 0)
        return false;
    // Requests are already gathered frame by frame; holding them back further would only add lag.
    const int on = 1;
    ::setsockopt(m_descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return true;
}

bool KxSocket::Connect(const std::string& host, std::uint16_t port) {
    const addrinfo wanted{.ai_flags = AI_NUMERICSERV, .ai_family = AF_INET, .ai_socktype = SOCK_STREAM};
    addrinfo* address = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &wanted, &address) != 0)
        return false;
    // On a non-blocking socket this would return -1 with EINPROGRESS and count as a failure. Only
    // the first address found is tried.
    const bool connected = ::connect(m_descriptor, address->ai_addr, address->ai_addrlen) == 0;
    ::freeaddrinfo(address);
    return connected;
}

bool KxSocket::SetBlock(bool block) {
    const int flags = ::fcntl(m_descriptor, F_GETFL);
    return flags >= 0 && ::fcntl(m_descriptor, F_SETFL, block ? flags & ~O_NONBLOCK : flags | O_NONBLOCK) == 0;
}

void KxSocket::Close() {
    // The member is -1 before the close, so a second Close, such as the destructor's, cannot hit a
    // reused descriptor number.
    if (m_descriptor >= 0)
        ::close(std::exchange(m_descriptor, -1));
}

std::optional<std::size_t> KxSocket::Send(std::span<const std::byte> bytes) {
    std::size_t total = 0;
    while (total < bytes.size()) {
        // Without MSG_NOSIGNAL, writing to a connection that the peer has closed would raise
        // SIGPIPE, which ends the process by default.
        const ssize_t sent = ::send(m_descriptor, bytes.data() + total, bytes.size() - total, MSG_NOSIGNAL);
        if (sent < 0 && (errno == EAGAIN || errno == EINTR))
            break;
        if (sent <= 0)
            return std::nullopt;
        total += static_cast<std::size_t>(sent);
    }
    return total;
}

std::optional<std::size_t> KxSocket::Recv(std::span<std::byte> buffer) {
    const ssize_t received = ::recv(m_descriptor, buffer.data(), buffer.size(), 0);
    if (received < 0)
        return std::nullopt;
    return static_cast<std::size_t>(received);
}
