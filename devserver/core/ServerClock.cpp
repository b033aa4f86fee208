/*
 * Derives two times from the engine's clock: a date, the wall time plus both offsets, and an
 * elapsed time, the steady time plus only what was skipped. Timers are keyed by elapsed time, so
 * setting the date makes none due, while skipping ahead moves both. The map refers to its timers
 * weakly; the callback in the returned subscription holds the owning pointer.
 */
#include "devserver/core/ServerClock.h"

#include "engine/core/Clock.h"

#include <utility>
#include <vector>

namespace devserver {
namespace {

constexpr std::chrono::hours kOffsetFromUtc{-5};

} // namespace

std::int64_t ServerClock::milliseconds() const {
    return engine::Clock::wallMilliseconds() + (m_skipped + m_dateOffset).count();
}

std::int64_t ServerClock::seconds() const {
    return std::chrono::floor<std::chrono::seconds>(Duration(milliseconds())).count();
}

std::int64_t ServerClock::dayOf(std::int64_t seconds) {
    // Rounds down, also below zero: 18000 s gives day 0, and 17999 s gives day -1.
    return std::chrono::floor<std::chrono::days>(std::chrono::seconds(seconds) + kOffsetFromUtc).count();
}

bool ServerClock::turnDay(std::int64_t& day) const {
    const std::int64_t now = today();
    return std::exchange(day, now) != now;
}

void ServerClock::setSeconds(std::int64_t seconds) {
    // The reading already includes both offsets, so only the difference is added: at 5000 ms, a
    // call with 8 adds 3000.
    m_dateOffset += std::chrono::seconds(seconds) - Duration(milliseconds());
}

ServerClock::Duration ServerClock::elapsed() const {
    return Duration(engine::Clock::steadyMilliseconds()) + m_skipped;
}

engine::Subscription ServerClock::after(Duration delay, std::function<void()> callback) {
    return start({.callback = std::move(callback), .interval = delay});
}

engine::Subscription ServerClock::every(Duration interval, std::function<void()> callback) {
    return start({.callback = std::move(callback), .interval = interval, .repeats = true});
}

engine::Subscription ServerClock::start(Timer timer) {
    auto shared = std::make_shared<Timer>(std::move(timer));
    m_timers.emplace(elapsed() + shared->interval, shared);
    return engine::Subscription([shared] { shared->cancelled = true; });
}

void ServerClock::runDueTimers() {
    const Duration now = elapsed();
    const auto firstLater = m_timers.upper_bound(now);
    // Copied out and erased before any callback runs, since callbacks may add to the map.
    const std::vector<std::pair<Duration, std::weak_ptr<Timer>>> due(m_timers.begin(), firstLater);
    m_timers.erase(m_timers.begin(), firstLater);

    for (const auto& entry : due) {
        const auto timer = entry.second.lock();
        // Checked at its turn, as an earlier callback of this pass may have cancelled it.
        if (!timer || timer->cancelled)
            continue;
        if (timer->repeats)
            m_timers.emplace(now + timer->interval, timer);
        timer->callback();
    }
}

} // namespace devserver
