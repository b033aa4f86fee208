// How late what the server relays reaches this client: half the round trip of its time checks. What a teammate's
// window tells is later still by that window's own line, which no message tells here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class LineDelay {
public:
    // A time check sent at `sentMs` and answered at `answeredMs`, both on this client's clock.
    void heard(std::uint64_t sentMs, std::uint64_t answeredMs);
    void reset();
    // Seconds that the line takes one way, from the least of the recent round trips (one that waited in a queue would
    // have a replay run ahead of its caster): 0 on a fast line, never more than kMostSeconds.
    float oneWaySeconds() const;

    // The most that a replay makes up: a line slower than this (a half-second round trip) is seldom steady, and a rush
    // is over in about a third of a second.
    static constexpr float kMostSeconds = 0.25f;
    // Half of what a round trip takes on a fast line: the check waits for the next frame to go out, and its answer for
    // a frame to be read. The lag that this leaves in a replay on any line, the relay's and the wait for a frame, is a
    // frame at most, and its first frame already plays a frame of the cast.
    static constexpr float kFastSeconds = 0.02f;

private:
    static constexpr std::size_t kKept = 3;
    std::array<std::uint32_t, kKept> m_roundTrips{}; // milliseconds
    std::size_t m_count = 0;
    std::size_t m_next = 0;
};
