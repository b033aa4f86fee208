// Timers that run when the scheduler is stepped. The director steps its own; others are stepped by their owner.
#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

enum class TimerId : std::uint64_t { None };

// Timers run in the order they were added, each at most once a step. Callbacks may add timers, which wait for
// the next step, and remove any. The owner is only a key: it removes its timers before it goes.
class Scheduler : public Object {
public:
    // Gets the seconds since the timer last ran.
    using Callback = std::function<void(float)>;

    static constexpr float kEveryStep = 0;

    Scheduler();
    ~Scheduler() override;

    TimerId schedule(const void* owner, float interval, Callback callback);
    TimerId scheduleOnce(const void* owner, float delay, std::function<void()> callback);
    void unschedule(TimerId id);
    void unscheduleAll(const void* owner);

    // Stops or restarts the time of the timers that the owner has now.
    void setPaused(const void* owner, bool paused);
    // Hands the owner's timers over as they stand; their ids stay valid.
    void transferTo(Scheduler& other, const void* owner);

    void update(float dt) override;

private:
    struct Timer;
    using TimerList = std::vector<std::shared_ptr<Timer>>;

    TimerId add(const void* owner, float interval, bool repeats, Callback callback);
    TimerList takeIf(const std::function<bool(const Timer&)>& matches);
    void sweep();

    TimerList m_timers; // Null where one has been removed during a step.
    int m_stepDepth = 0;
};

} // namespace engine
