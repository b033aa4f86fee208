// The chance of a fight: a constant table, indexed by seeds that every client and the server share, so that all of
// them roll the same blow without exchanging its result.
#pragma once

#include <array>
#include <cstdint>

class CSyncRandom {
public:
    static constexpr std::uint32_t kSize = 1024;

    // Must be the server's table, entry for entry. Each lies between 0 and 32767.
    static const std::array<int, kSize> s_randomVal;

    static int roll(std::uint32_t seed) { return s_randomVal[seed % kSize]; }
    // Always at 100 percent, never at 0.
    static bool happens(int percent, std::uint32_t seed) { return roll(seed) % 100 < percent; }
    // The part of an object id that goes into a seed.
    static std::uint32_t seedOf(std::uint64_t objectId) { return static_cast<std::uint32_t>(objectId); }
};
