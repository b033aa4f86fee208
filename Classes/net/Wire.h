// The field types of messages and records. All have alignment 1 and start as zero, so a struct of them is its own wire
// layout and a reference to any member is valid wherever the bytes lie.
#pragma once

#include <array>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

static_assert(std::endian::native == std::endian::little, "fields are stored in the byte order of the wire");

// Floats have a type of their own, below, since what a peer sends in one may be no number at all.
template <class T>
concept WireValue = std::is_integral_v<T> || std::is_enum_v<T>;

// A number or enumeration that reads and writes like a T. Where a template or `?:` needs the T itself, use get().
template <WireValue T>
class Wire {
public:
    constexpr Wire() = default;
    template <WireValue V>
    constexpr Wire(V value) : m_bytes(std::bit_cast<Bytes>(static_cast<T>(value))) {}
    template <class V>
    constexpr Wire(Wire<V> other) : Wire(other.get()) {}

    constexpr T get() const { return std::bit_cast<T>(m_bytes); }
    constexpr operator T() const { return get(); }

    constexpr Wire& operator+=(T amount) { return *this = get() + amount; }
    constexpr Wire& operator-=(T amount) { return *this = get() - amount; }
    constexpr Wire& operator++() { return *this += 1; }
    constexpr Wire& operator--() { return *this -= 1; }

private:
    using Bytes = std::array<std::uint8_t, sizeof(T)>;
    Bytes m_bytes{};
};

using I8 = Wire<std::int8_t>;
using U8 = Wire<std::uint8_t>;
using I16 = Wire<std::int16_t>;
using U16 = Wire<std::uint16_t>;
using I32 = Wire<std::int32_t>;
using U32 = Wire<std::uint32_t>;
using I64 = Wire<std::int64_t>;
using U64 = Wire<std::uint64_t>;

// A 32-bit float whose reader gets a number within ±Limit: the bytes of a NaN read as 0, and an infinity or a larger
// value as the nearest bound. Every float of the wire is one of these, so that no peer's bytes reach a position, a
// depth or an integer conversion as a value that they cannot hold. Written values travel unchanged.
template <int Limit>
class WireFloat {
public:
    static_assert(Limit > 0);
    static constexpr float kLimit = Limit;

    constexpr WireFloat() = default;
    constexpr WireFloat(float value) : m_bytes(std::bit_cast<Bytes>(value)) {}

    constexpr float get() const {
        const float value = std::bit_cast<float>(m_bytes);
        if (value != value) { // NaN
            return 0;
        }
        return value < -kLimit ? -kLimit : value > kLimit ? kLimit : value;
    }
    constexpr operator float() const { return get(); }

private:
    using Bytes = std::array<std::uint8_t, sizeof(float)>;
    Bytes m_bytes{};
};

// Bytes that travel but mean nothing to the client.
template <std::size_t N>
class Unused {
    std::array<std::uint8_t, N> m_bytes{};
};

namespace wire {

// The longest start of `text` that has at most `maxBytes` bytes and splits no UTF-8 character.
constexpr std::string_view cutUtf8(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    const auto continuesCharacter = [](char byte) { return (static_cast<std::uint8_t>(byte) & 0xC0) == 0x80; };
    while (maxBytes > 0 && continuesCharacter(text[maxBytes])) {
        --maxBytes;
    }
    return text.substr(0, maxBytes);
}

// How many elements may be read when the peer claims `count` and there is room for `limit`.
constexpr std::size_t boundedCount(int count, std::size_t limit) {
    const std::size_t claimed = count < 0 ? 0 : static_cast<std::size_t>(count);
    return claimed < limit ? claimed : limit;
}

} // namespace wire

// NUL-padded text in N bytes. A received text may fill all N; a written one is cut to leave room for a NUL.
template <std::size_t N>
class Text {
public:
    constexpr Text() = default;
    constexpr Text(std::string_view text) { wire::cutUtf8(text, N - 1).copy(m_chars.data(), N - 1); }
    constexpr Text(const char* text) : Text(std::string_view(text)) {}
    Text(const std::string& text) : Text(std::string_view(text)) {}

    static constexpr std::size_t GetMaxLengthOfData() { return N; }

    constexpr std::string_view view() const {
        const std::string_view all(m_chars.data(), N);
        return all.substr(0, all.find('\0'));
    }
    constexpr operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }
    constexpr bool empty() const { return m_chars[0] == '\0'; }

    template <std::convertible_to<std::string_view> Other>
    constexpr bool operator==(const Other& other) const {
        return view() == std::string_view(other);
    }
    constexpr bool operator==(const Text& other) const { return view() == other.view(); }

private:
    std::array<char, N> m_chars{};
};

// A count and an array inside a record. The whole array travels; iteration covers the counted part.
template <class T, std::size_t N>
class Counted {
public:
    static constexpr std::size_t capacity() { return N; }

    constexpr std::size_t size() const { return wire::boundedCount(m_count, N); }
    constexpr bool empty() const { return size() == 0; }
    constexpr const T* begin() const { return m_items.data(); }
    constexpr const T* end() const { return begin() + size(); }
    constexpr const T& operator[](std::size_t index) const { return m_items[index]; }

    // Returns false when the array is full.
    constexpr bool add(const T& item) {
        const std::size_t used = size();
        if (used == N) {
            return false;
        }
        m_items[used] = item;
        m_count = used + 1;
        return true;
    }

private:
    I16 m_count;
    std::array<T, N> m_items{};
};
