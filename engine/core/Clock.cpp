/*
 * Provides a steady and a wall time that can be frozen, moved by hand and released. Each is a dial
 * that adds an offset to a system clock, and one mutex guards both, so that freezing or advancing
 * changes them in one step.
 */
#include "engine/core/Clock.h"

#include <ctime>
#include <mutex>

namespace engine {
namespace {

using Duration = Clock::Duration;

// One of the system's clocks, shifted by an offset; while frozen, the offset alone.
template <class SystemClock>
class Dial {
public:
    Duration read() const { return m_offset + running(); }
    void shift(Duration time) { m_offset += time; }

    // Picks the offset that makes read() return time: with the system clock at 100 and a time of
    // 30, it is -70. m_frozen comes first because running() depends on it.
    void set(Duration time, bool frozen) {
        m_frozen = frozen;
        m_offset = time - running();
    }

private:
    Duration running() const {
        return m_frozen ? Duration() : std::chrono::duration_cast<Duration>(SystemClock::now().time_since_epoch());
    }

    Duration m_offset{};
    bool m_frozen = false;
};

// Unlike std::chrono::steady_clock, it goes on while the device sleeps.
struct BootClock {
    static std::chrono::time_point<BootClock, std::chrono::nanoseconds> now() {
        timespec time{};
        clock_gettime(CLOCK_BOOTTIME, &time);
        return decltype(now())(std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec));
    }
};

// Constant initialisation makes these usable from the constructors of other static objects.
constinit std::mutex dialMutex;
constinit Dial<BootClock> steadyDial;
constinit Dial<std::chrono::system_clock> wallDial;

std::int64_t toMilliseconds(Duration time) {
    // Rounds down for negative times too: -1 microsecond gives -1 millisecond, not 0.
    return std::chrono::floor<std::chrono::milliseconds>(time).count();
}

} // namespace

Duration Clock::steadyTime() {
    const std::scoped_lock lock(dialMutex);
    return steadyDial.read();
}

Duration Clock::wallTime() {
    const std::scoped_lock lock(dialMutex);
    return wallDial.read();
}

std::int64_t Clock::steadyMilliseconds() {
    return toMilliseconds(steadyTime());
}

std::int64_t Clock::wallMilliseconds() {
    return toMilliseconds(wallTime());
}

void Clock::freeze(Duration wall) {
    const std::scoped_lock lock(dialMutex);
    // The argument is read before set() changes the dial, so the steady time stops without a jump.
    steadyDial.set(steadyDial.read(), true);
    wallDial.set(wall, true);
}

void Clock::advance(Duration time) {
    const std::scoped_lock lock(dialMutex);
    steadyDial.shift(time);
    wallDial.shift(time);
}

void Clock::advanceSeconds(double seconds) {
    advance(std::chrono::round<Duration>(std::chrono::duration<double>(seconds)));
}

void Clock::unfreeze() {
    const std::scoped_lock lock(dialMutex);
    steadyDial.set(steadyDial.read(), false);
    wallDial.set(wallDial.read(), false);
}

} // namespace engine
