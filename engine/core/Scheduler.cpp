/*
 * Steps a list of timers by the frame time and calls those that are due, in list order. Callbacks
 * may change the list during a step, so removal only empties an entry, and the empty ones are
 * erased when the outermost step ends.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/RefPtr.h"
#include "engine/core/TimeTolerance.h"

#include <utility>

namespace engine {

struct Scheduler::Timer {
    TimerId id;
    const void* owner;
    float interval;
    bool repeats;
    Callback callback;
    float remaining = interval;
    float sinceLastRun = 0;
    bool paused = false;

    bool advance(float dt) {
        sinceLastRun += dt;
        remaining -= dt;
        // With an interval of 1, a step that leaves -0.25 makes the next wait 0.75, while one that
        // leaves -3 starts a full interval.
        if (remaining > kTimeTolerance)
            return false;
        // The overshoot is carried over, so that the timer does not drift; laps that a stall swallowed are lost.
        remaining = remaining + interval > 0 ? remaining + interval : interval;
        return true;
    }
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

TimerId Scheduler::schedule(const void* owner, float interval, Callback callback) {
    return add(owner, interval, true, std::move(callback));
}

TimerId Scheduler::scheduleOnce(const void* owner, float delay, std::function<void()> callback) {
    return add(owner, delay, false, [callback = std::move(callback)](float) { callback(); });
}

TimerId Scheduler::add(const void* owner, float interval, bool repeats, Callback callback) {
    // One counter serves all schedulers, so an id stays unique after transferTo; it starts at 1
    // because 0 is None.
    static std::uint64_t lastId = 0;
    const TimerId id{++lastId};
    m_timers.push_back(std::make_shared<Timer>(Timer{id, owner, interval, repeats, std::move(callback)}));
    return id;
}

void Scheduler::unschedule(TimerId id) {
    takeIf([id](const Timer& timer) { return timer.id == id; });
}

void Scheduler::unscheduleAll(const void* owner) {
    takeIf([owner](const Timer& timer) { return timer.owner == owner; });
}

void Scheduler::setPaused(const void* owner, bool paused) {
    for (const auto& timer : m_timers) {
        if (timer && timer->owner == owner)
            timer->paused = paused;
    }
}

void Scheduler::transferTo(Scheduler& other, const void* owner) {
    for (auto& timer : takeIf([owner](const Timer& each) { return each.owner == owner; }))
        other.m_timers.push_back(std::move(timer));
}

// The timers die with the result, when the list is whole again: what their callbacks hold may call back in here.
Scheduler::TimerList Scheduler::takeIf(const std::function<bool(const Timer&)>& matches) {
    TimerList taken;
    for (auto& timer : m_timers) {
        if (timer && matches(*timer))
            taken.push_back(std::move(timer));
    }
    sweep();
    return taken;
}

void Scheduler::sweep() {
    // During a step the nulls stay, since update holds an index and a count into the list.
    if (m_stepDepth == 0)
        std::erase(m_timers, nullptr);
}

void Scheduler::update(float dt) {
    // A callback may drop the last outside reference to the scheduler; this one keeps it alive
    // through the sweep.
    const RefPtr<Scheduler> self(this);
    ++m_stepDepth;
    for (std::size_t i = 0, count = m_timers.size(); i < count; ++i) {
        // This copy keeps the timer alive while its own callback unschedules it.
        const std::shared_ptr<Timer> timer = m_timers[i];
        if (!timer || timer->paused || !timer->advance(dt))
            continue;
        // A one-shot timer leaves the list before its callback, so a nested update cannot run it
        // again.
        if (!timer->repeats)
            m_timers[i].reset();
        timer->callback(std::exchange(timer->sinceLastRun, 0.0f));
    }
    --m_stepDepth;
    sweep();
}

} // namespace engine
