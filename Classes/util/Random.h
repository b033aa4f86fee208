// Chance for everything but combat, whose rolls the server must be able to repeat. The game seeds it at start-up.
#pragma once

#include <cstdlib>
#include <iterator>

// From 0 to bound - 1; 0 when the bound is not positive.
inline int randomBelow(int bound) {
    return bound > 0 ? static_cast<int>(lrand48() % bound) : 0;
}

// From `low` to `high`, both included.
inline int randomBetween(int low, int high) {
    return low + randomBelow(high - low + 1);
}

// From 0 up to, but not including, 1.
inline float randomFraction() {
    constexpr int kSteps = 1 << 24;
    return static_cast<float>(randomBelow(kSteps)) / kSteps;
}

// `range` is not empty.
template <class Range>
const auto& randomElement(const Range& range) {
    return range[randomBelow(static_cast<int>(std::size(range)))];
}
