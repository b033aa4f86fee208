// The one background worker. Tasks and downloads run on it first in, first out, and report on the frame loop.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class TaskQueue {
public:
    using Step = std::function<void()>;

    static TaskQueue& instance();

    // Any thread. `work` runs on the worker, then `done`, which may be empty, on the frame loop.
    void post(Step work, Step done);
    // For a running task: runs `step` on the frame loop unless the queue has been shut down by then.
    void report(Step step);

    // Whether the worker has anything left to do; reports may still be waiting for the next frame.
    bool isBusy() const;
    // A long task polls this and gives up.
    bool isStopping() const { return m_stopping; }

    // Frame thread. Waits for the running task and drops all other tasks and reports. The queue can be used again.
    void shutDown();

private:
    struct Task {
        Step work;
        Step done;
    };

    void run();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Task> m_tasks;
    std::thread m_worker;
    bool m_working = false;
    std::atomic<bool> m_stopping = false;
    std::atomic<unsigned> m_generation = 0;
};

} // namespace engine
