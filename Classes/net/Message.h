// The header of every message, and the three bases that a message is declared on: fixed, ending in a list, and ending
// in a text. A message is an aggregate that always holds its own id and length, so it is sent as it stands:
//
//     sendMsg(MSG_SELL_ITEM{.itemId = id, .count = 3});
#pragma once

#include "net/Wire.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

using MessageId = std::uint16_t;

struct _SMNET {
    std::array<char, 4> magic{'w', 'A', 'x', 'U'}; // ignored on receipt
    U16 msgId;
    U16 msgLength; // header included

    // The header at the front of `bytes`, which holds at least sizeof(_SMNET) of them.
    static const _SMNET& view(std::span<const std::byte> bytes) {
        return *reinterpret_cast<const _SMNET*>(bytes.data());
    }

    // The message as it travels.
    std::span<const std::byte> bytes() const { return {reinterpret_cast<const std::byte*>(this), msgLength.get()}; }
};
static_assert(sizeof(_SMNET) == 8 && alignof(_SMNET) == 1);

// The last member of a list or text message, always named `tail`. Only its used part travels, so it is reached through
// the message, which knows how much of it is there.
template <class Element, std::size_t Capacity>
class Tail {
public:
    static constexpr std::size_t kCapacity = Capacity;

private:
    template <class, MessageId>
    friend struct ListMessage;
    template <class, MessageId>
    friend struct TextMessage;

    std::array<Element, Capacity> m_elements{};
};

template <class T, MessageId Id>
struct Message : _SMNET {
    static constexpr MessageId kId = Id;

    constexpr Message() {
        static_assert(alignof(T) == 1 && std::is_trivially_copyable_v<T>, "use the field types of Wire.h");
        msgId = Id;
        msgLength = fixedSize();
    }

    // The bytes that every message of this id has: all but the tail.
    static constexpr std::size_t fixedSize() {
        if constexpr (requires { &T::tail; }) {
            return sizeof(T) - sizeof(T::tail);
        } else {
            return sizeof(T);
        }
    }

    // Whether `bytes` start with a whole message of this id that is long enough for its fixed part.
    static bool accepts(std::span<const std::byte> bytes) {
        if (bytes.size() < fixedSize()) {
            return false;
        }
        const _SMNET& header = _SMNET::view(bytes);
        return header.msgId == Id && header.msgLength >= fixedSize() && header.msgLength <= bytes.size();
    }

    // The message where it lies, or null when it is not accepted. The unused part of a tail is not there, so keep
    // fields and entries, or use decode(); never copy the message itself.
    static const T* view(std::span<const std::byte> bytes) {
        return accepts(bytes) ? reinterpret_cast<const T*>(bytes.data()) : nullptr;
    }

    // A copy that outlives `bytes`.
    static std::optional<T> decode(std::span<const std::byte> bytes) {
        if (!accepts(bytes)) {
            return std::nullopt;
        }
        const std::size_t length = std::min<std::size_t>(_SMNET::view(bytes).msgLength, sizeof(T));
        T message;
        std::memcpy(static_cast<void*>(&message), bytes.data(), length);
        message.msgLength = length;
        return message;
    }

    void Reset() { self() = T(); }

protected:
    T& self() { return static_cast<T&>(*this); }
    const T& self() const { return static_cast<const T&>(*this); }
};

// A message that ends in `Tail<Entry, N> tail`, with the number of entries in its member `count`. The count stays as
// the peer sent it; entries() is what may be read.
template <class T, MessageId Id>
struct ListMessage : Message<T, Id> {
    static constexpr std::size_t capacity() { return decltype(T::tail)::kCapacity; }

    auto entries() const {
        const auto* first = this->self().tail.m_elements.data();
        const std::size_t present = (this->msgLength - this->fixedSize()) / sizeof(*first);
        return std::span(first, wire::boundedCount(this->self().count, std::min(present, capacity())));
    }

    bool full() const { return entries().size() == capacity(); }
    // The length that the count asks for, whatever the header says now: set the count, then the length from this.
    std::size_t CalcuLen() const {
        return this->fixedSize() +
               wire::boundedCount(this->self().count, capacity()) * sizeof(this->self().tail.m_elements[0]);
    }

    // Returns false when the message is full.
    template <class Self = T>
    bool add(const typename decltype(decltype(Self::tail)::m_elements)::value_type& entry) {
        if (full()) {
            return false;
        }
        const std::size_t used = entries().size();
        this->self().tail.m_elements[used] = entry;
        setCount(used + 1);
        return true;
    }

    // Replaces the entries with as many of `source` as fit.
    template <class Range>
    T& assign(const Range& source) {
        setCount(0);
        for (const auto& entry : source) {
            add(entry);
        }
        return this->self();
    }

    // Calls `send` with copies of this message that carry all of `source` between them; not at all when it is empty.
    template <class Range, class Send>
    void forEachPage(const Range& source, Send send) const {
        T page = this->self();
        page.setCount(0);
        for (const auto& entry : source) {
            page.add(entry);
            if (page.full()) {
                send(page);
                page.setCount(0);
            }
        }
        if (!page.entries().empty()) {
            send(page);
        }
    }

private:
    void setCount(std::size_t count) {
        this->self().count = count;
        this->msgLength = this->fixedSize() + count * sizeof(this->self().tail.m_elements[0]);
    }
};

// A message that ends in `Tail<char, N> tail`, a text without a NUL whose size is in its member `textLength`.
template <class T, MessageId Id>
struct TextMessage : Message<T, Id> {
    static constexpr std::size_t capacity() { return decltype(T::tail)::kCapacity; }

    std::string_view text() const {
        const std::size_t present = this->msgLength - this->fixedSize();
        return {this->self().tail.m_elements.data(),
                wire::boundedCount(this->self().textLength, std::min(present, capacity()))};
    }

    // As for a list: from the text's length field, not from the header.
    std::size_t CalcuLen() const { return this->fixedSize() + wire::boundedCount(this->self().textLength, capacity()); }

    // A text above the capacity is cut at a whole character.
    T& setText(std::string_view text) {
        const std::size_t length =
            wire::cutUtf8(text, capacity()).copy(this->self().tail.m_elements.data(), capacity());
        this->self().textLength = length;
        this->msgLength = this->fixedSize() + length;
        return this->self();
    }
};

// For the assertion under each list or text message: its fixed part, the size of one element and the capacity.
template <class T>
constexpr bool hasLayout(std::size_t fixedSize, std::size_t elementSize, std::size_t capacity) {
    return T::fixedSize() == fixedSize && T::capacity() == capacity && sizeof(T) == fixedSize + elementSize * capacity;
}
