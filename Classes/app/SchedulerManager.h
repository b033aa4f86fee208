// A list of timers that fire on the frame loop. The game has one, and so has every scene.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// Keeps a lambda timer running. Destroying, cancelling or replacing it stops the timer at once; it may outlive its
// manager.
class [[nodiscard]] Timer {
public:
    void cancel() { m_running.reset(); }
    bool isRunning() const { return m_running && *m_running; }

    Timer() = default;
    Timer(Timer&&) = default;
    Timer& operator=(Timer&&) = default;

private:
    friend class SchedulerManager;
    std::shared_ptr<bool> m_running;
};

class SchedulerManager {
public:
    // Special intervals. The callback gets the frame time, 0, or else the interval. An interval of 0 fires once.
    static constexpr float kEveryFrame = -1.0f;
    static constexpr float kOnce = -2.0f;

    using Callback = std::function<void(float)>;

    // The first call comes after `delay` seconds. Frame thread only.
    Timer start(float interval, float delay, Callback callback);

    // Any thread. Both take effect at the next update, additions first: a pair that is still listed is not added
    // again, even when its removal is waiting. The target has to outlive the schedule.
    template <class Target, class Owner>
    void addSchedule(float interval, float delay, Target* target, void (Owner::*selector)(float)) {
        Owner* owner = target;
        enqueue({-delay, interval, true, keyOf(owner, selector), [=](float dt) { (owner->*selector)(dt); }});
    }
    template <class Target, class Owner>
    void unSchedule(Target* target, void (Owner::*selector)(float)) {
        enqueueRemoval(keyOf<Owner>(target, selector));
    }

    void update(float dt);

private:
    // Pointers to members of different classes cannot be compared, but their bytes can.
    struct Key {
        const void* target = nullptr;
        std::array<std::byte, sizeof(void (Timer::*)())> selector{};
        bool operator==(const Key&) const = default;
    };

    struct Scheduler {
        float elapsed;
        float interval;
        bool active;
        Key key; // no target for a lambda timer
        Callback callback;
        std::weak_ptr<bool> running;

        bool isLambda() const { return key.target == nullptr; }
    };

    template <class Owner>
    static Key keyOf(Owner* target, void (Owner::*selector)(float)) {
        Key key{target};
        static_assert(sizeof(selector) == sizeof(key.selector));
        std::memcpy(key.selector.data(), &selector, sizeof(selector));
        return key;
    }

    void enqueue(Scheduler schedule);
    void enqueueRemoval(const Key& key);
    void procPreSchedules();
    void procUnSchedules();
    void updateSchedules(float dt);
    void recycleSchedules();
    void fire(const Scheduler& schedule, float argument);
    bool isWithdrawn(const Scheduler& schedule);

    std::vector<Scheduler> m_schedules;
    std::mutex m_addLock;
    std::vector<Scheduler> m_addQueue;
    std::mutex m_removeLock;
    std::vector<Key> m_removeQueue;
};
