// The one source of time: frame times and both clocks come from here, so that a test can step them all.
#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// Any thread may read it.
class Clock {
public:
    using Duration = std::chrono::microseconds;

    // Never goes back; its zero is arbitrary.
    static Duration steadyTime();
    // Since 1970, UTC.
    static Duration wallTime();

    static std::int64_t steadyMilliseconds();
    static std::int64_t wallMilliseconds();

    // Stops both clocks, with the wall clock at the given time: they then move only by advance().
    static void freeze(Duration wall = wallTime());
    static void advance(Duration time);
    static void advanceSeconds(double seconds);
    // Lets both clocks run on from where they stand.
    static void unfreeze();
};

} // namespace engine
