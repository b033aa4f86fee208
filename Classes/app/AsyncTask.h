// Work with a step on a thread of its own: `engine::makeRef<MyTask>()->start()`.
#pragma once

#include "engine/core/RefPtr.h"

#include <atomic>
#include <list>
#include <optional>
#include <pthread.h>

class AsyncTask : public engine::Object {
public:
    // Tasks that share a key run one after another.
    explicit AsyncTask(int key = 0) : m_key(key) {}

    int getKey() const { return m_key; }
    void start();

    // The first and the last run on the frame loop.
    virtual void onStart() {}
    virtual void doInBackground() {}
    virtual void onEnd() {}

private:
    int m_key;
};

class AsyncTaskMgr {
public:
    static AsyncTaskMgr* getInstance();

    void addAsyncTask(AsyncTask* task);
    // Blocks until the background steps that have started are over, so that the next frame ends their tasks.
    void waitForRunningSteps();
    // For shutdown: waits for the running steps, and drops every task without its onEnd.
    void abandonTasks();

private:
    struct Entry {
        engine::RefPtr<AsyncTask> task;
        bool started = false;
        std::atomic<bool> done = false;
        std::optional<pthread_t> thread;

        void join();
    };

    static void* WorkInThread(void* entry);
    void startTask();
    bool isKeyTaken(int key) const;
    void onTaskOver(float dt);

    std::list<Entry> m_entries;
};
