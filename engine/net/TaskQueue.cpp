/*
 * Runs posted tasks one at a time on a single thread, which the first post() starts. The worker
 * takes a task under m_mutex, runs its work unlocked so that other threads can go on posting, and
 * sends `done` through report() to the frame loop. shutDown() stops and joins the worker, after
 * which post() may start a new one.
 */
#include "engine/net/TaskQueue.h"

#include "engine/core/FrameQueue.h"
#include "engine/core/Immortal.h"

#include <utility>

namespace engine {

TaskQueue& TaskQueue::instance() {
    static const Immortal<TaskQueue> queue;
    return *queue;
}

void TaskQueue::post(Step work, Step done) {
    const std::scoped_lock lock(m_mutex);
    if (m_stopping)
        return;
    m_tasks.push_back({std::move(work), std::move(done)});
    if (!m_worker.joinable())
        m_worker = std::thread(&TaskQueue::run, this);
    m_wake.notify_one();
}

void TaskQueue::report(Step step) {
    postToFrameLoop([this, generation = m_generation.load(), step = std::move(step)] {
        if (generation == m_generation)
            step();
    });
}

bool TaskQueue::isBusy() const {
    const std::scoped_lock lock(m_mutex);
    return m_working || !m_tasks.empty();
}

void TaskQueue::shutDown() {
    {
        const std::scoped_lock lock(m_mutex);
        m_stopping = true;
        m_tasks.clear();
    }
    m_wake.notify_one();
    if (m_worker.joinable())
        m_worker.join();
    // Raised only after the join, so that reports from the last running task carry the old number
    // too and are dropped.
    ++m_generation;
    m_stopping = false;
}

void TaskQueue::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
        if (m_stopping)
            return;
        Task task = std::move(m_tasks.front());
        m_tasks.pop_front();
        m_working = true;
        lock.unlock();

        task.work();
        if (task.done)
            report(std::move(task.done));

        lock.lock();
        m_working = false;
    }
}

} // namespace engine
