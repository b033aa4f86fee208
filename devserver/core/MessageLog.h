// The messages that went in and out, in order, for tests to look at. Access keys are blanked.
#pragma once

#include "net/Message.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace devserver {

class MessageLog {
public:
    enum class Direction { Received, Sent };

    struct Entry {
        Direction direction;
        MessageId id;
        std::uint64_t roleId; // 0 outside the game
        std::vector<std::byte> bytes;
    };

    static constexpr std::uint64_t kAnyRole = 0;

    // Off at first, because it only ever grows.
    void setRecording(bool recording) { m_recording = recording; }
    void record(Direction direction, std::uint64_t roleId, std::span<const std::byte> message);
    void clear() { m_entries.clear(); }

    const std::vector<Entry>& entries() const { return m_entries; }
    // Both directions, without the pulses and time syncs that may come at any point.
    std::vector<MessageId> ids() const;

    template <class Msg>
    std::vector<Msg> received(std::uint64_t roleId = kAnyRole) const {
        return select<Msg>(Direction::Received, roleId);
    }

    template <class Msg>
    std::vector<Msg> sent(std::uint64_t roleId = kAnyRole) const {
        return select<Msg>(Direction::Sent, roleId);
    }

private:
    template <class Msg>
    std::vector<Msg> select(Direction direction, std::uint64_t roleId) const {
        std::vector<Msg> found;
        for (const Entry& entry : m_entries) {
            if (entry.direction != direction || (roleId != kAnyRole && entry.roleId != roleId))
                continue;
            if (const auto message = Msg::decode(entry.bytes))
                found.push_back(*message);
        }
        return found;
    }

    bool m_recording = false;
    std::vector<Entry> m_entries;
};

} // namespace devserver
