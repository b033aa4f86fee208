// The tables count milliseconds and the game seconds.
#pragma once

inline constexpr float kSecondsPerMillisecond = 0.001f;

// A product and not a quotient: every client of a fight must round its timings alike.
constexpr float secondsOf(int milliseconds) {
    return static_cast<float>(milliseconds) * kSecondsPerMillisecond;
}
