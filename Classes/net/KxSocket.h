// An IPv4 TCP socket that closes with its object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

class KxSocket {
public:
    KxSocket() = default;
    KxSocket(const KxSocket&) = delete;
    KxSocket& operator=(const KxSocket&) = delete;
    ~KxSocket() { Close(); }

    bool Create();
    // Blocks. `host` is a dotted address or a name to look up.
    bool Connect(const std::string& host, std::uint16_t port);
    bool SetBlock(bool block);
    void Close();

    // How many of the bytes the system took, which is fewer than all when it would block; nothing on an error.
    std::optional<std::size_t> Send(std::span<const std::byte> bytes);
    // How many bytes arrived, 0 meaning that the peer has closed; nothing when there are none yet, or on an error.
    std::optional<std::size_t> Recv(std::span<std::byte> buffer);

private:
    int m_descriptor = -1;
};
