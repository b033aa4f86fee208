// A fixed buffer of bytes that are appended at the back and taken out from anywhere. It never allocates, and clearing
// it leaves the bytes alone, so a handler can go on reading its message after it has reset the buffer that holds it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

class ByteQueue {
public:
    static constexpr std::size_t kCapacity = 10240;

    std::span<const std::byte> bytes() const { return {m_bytes.data(), m_size}; }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    // False, with nothing appended, when the bytes would fill the buffer.
    bool append(std::span<const std::byte> bytes) {
        if (m_size + bytes.size() >= kCapacity)
            return false;
        std::ranges::copy(bytes, m_bytes.data() + m_size);
        m_size += bytes.size();
        return true;
    }

    void erase(std::size_t offset, std::size_t count) {
        if (count > 0)
            std::ranges::copy(bytes().subspan(offset + count), m_bytes.data() + offset);
        m_size -= count;
    }

    void clear() { m_size = 0; }

private:
    std::array<std::byte, kCapacity> m_bytes{};
    std::size_t m_size = 0;
};
