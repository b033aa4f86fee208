/*
 * Steps a list of timers: each update takes in queued additions, marks queued removals, fires what
 * is due and drops what has ended. The queues have their own locks and keep callbacks from
 * changing the list while it is walked. Member function timers are identified by key, lambda
 * timers by the shared flag in their handle.
 */
#include "app/SchedulerManager.h"

#include "engine/core/TimeTolerance.h"

#include <algorithm>
#include <utility>

Timer SchedulerManager::start(float interval, float delay, Callback callback) {
    Timer timer;
    timer.m_running = std::make_shared<bool>(true);
    // Elapsed time starts below zero and counts up: a delay of 2 starts at -2.
    enqueue({-delay, interval, true, {}, std::move(callback), timer.m_running});
    return timer;
}

void SchedulerManager::enqueue(Scheduler schedule) {
    const std::lock_guard lock(m_addLock);
    m_addQueue.push_back(std::move(schedule));
}

void SchedulerManager::enqueueRemoval(const Key& key) {
    const std::lock_guard lock(m_removeLock);
    m_removeQueue.push_back(key);
}

void SchedulerManager::update(float dt) {
    procPreSchedules();
    procUnSchedules();
    updateSchedules(dt);
    recycleSchedules();
}

void SchedulerManager::procPreSchedules() {
    const std::lock_guard lock(m_addLock);
    for (Scheduler& schedule : m_addQueue) {
        // Lambda timers all share the empty key, so comparing keys would let in only one.
        if (schedule.isLambda() || std::ranges::find(m_schedules, schedule.key, &Scheduler::key) == m_schedules.end()) {
            m_schedules.push_back(std::move(schedule));
        }
    }
    m_addQueue.clear();
}

void SchedulerManager::procUnSchedules() {
    const std::lock_guard lock(m_removeLock);
    for (const Key& key : m_removeQueue) {
        if (const auto listed = std::ranges::find(m_schedules, key, &Scheduler::key); listed != m_schedules.end()) {
            listed->active = false;
        }
    }
    m_removeQueue.clear();
}

void SchedulerManager::updateSchedules(float dt) {
    for (Scheduler& schedule : m_schedules) {
        if (!schedule.active) {
            continue;
        }
        if (schedule.interval == kEveryFrame) {
            fire(schedule, dt);
            continue;
        }
        schedule.elapsed += dt;
        if (schedule.elapsed < -engine::kTimeTolerance) {
            continue;
        }
        // kOnce is negative and becomes 0 here, which makes the timer inactive after this call.
        const float period = std::max(schedule.interval, 0.0f);
        // Overshoot is dropped: with an interval of 1, a frame of 2.5 seconds fires once, and the
        // next call is a full second away.
        schedule.elapsed = -period;
        schedule.active = period > 0;
        fire(schedule, period);
    }
}

void SchedulerManager::fire(const Scheduler& schedule, float argument) {
    if (isWithdrawn(schedule)) {
        return;
    }
    // Updated before the callback, so a timer that fires once already reads as stopped inside it.
    if (const auto running = schedule.running.lock()) {
        *running = schedule.active;
    }
    schedule.callback(argument);
}

// An earlier timer of the same update may have destroyed this one's target.
bool SchedulerManager::isWithdrawn(const Scheduler& schedule) {
    if (schedule.isLambda()) {
        return schedule.running.expired();
    }
    // Removals requested since procUnSchedules ran are still in the queue and must count already.
    const std::lock_guard lock(m_removeLock);
    return std::ranges::find(m_removeQueue, schedule.key) != m_removeQueue.end();
}

void SchedulerManager::recycleSchedules() {
    std::erase_if(m_schedules, [](const Scheduler& schedule) {
        return !schedule.active || (schedule.isLambda() && schedule.running.expired());
    });
}
