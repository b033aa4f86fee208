// The server's time and its timers. It runs with the engine's clock, so a test that steps the game steps it too, and
// it can be set or moved ahead on its own.
#pragma once

#include "engine/core/Subscription.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace devserver {

class ServerClock {
public:
    using Duration = std::chrono::milliseconds;

    // Since 1970.
    std::int64_t milliseconds() const;
    std::int64_t seconds() const;

    // Counts server-local days, for what comes back daily.
    std::int64_t today() const { return dayOf(seconds()); }
    static std::int64_t dayOf(std::int64_t seconds);
    // Moves `day` on to today. True when it held an earlier day, so that what comes back daily starts afresh.
    bool turnDay(std::int64_t& day) const;
    // `state` as it is today: made anew, but for its `day`, when it was kept on an earlier day.
    template <class Daily>
    Daily& ofToday(Daily& state) const {
        if (std::int64_t day = state.day; turnDay(day)) {
            state = Daily{};
            state.day = day;
        }
        return state;
    }
    // The same to read, which changes nothing: one kept on an earlier day reads as new.
    template <class Daily>
    const Daily& ofToday(const Daily& state) const {
        static const Daily kNew{};
        return state.day == today() ? state : kNew;
    }

    // Changes the date and leaves the timers alone. Clients follow at their next time sync.
    void setSeconds(std::int64_t seconds);
    // Lets time pass at once: the timers that become due run in the next step.
    void advance(Duration time) { m_skipped += time; }

    // Never goes back; its zero is arbitrary.
    Duration elapsed() const;

    // A timer ends with its subscription. A repeating one does not make up for the turns that it missed.
    engine::Subscription after(Duration delay, std::function<void()> callback);
    engine::Subscription every(Duration interval, std::function<void()> callback);

    // In the order in which they became due. A timer that they start waits for the next call.
    void runDueTimers();

private:
    struct Timer {
        std::function<void()> callback;
        Duration interval;
        bool repeats = false;
        bool cancelled = false;
    };

    engine::Subscription start(Timer timer);

    Duration m_skipped{};
    Duration m_dateOffset{};
    std::multimap<Duration, std::weak_ptr<Timer>> m_timers;
};

} // namespace devserver
