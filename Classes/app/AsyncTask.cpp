/*
 * Keeps queued tasks in one shared list and runs their background steps, as a rule each on a
 * pthread of its own. startTask picks what may run. WorkInThread marks its entry done and
 * schedules onTaskOver on the frame loop, which joins, ends and erases it, then lets startTask try
 * the waiting keys again.
 */
#include "app/AsyncTask.h"

#include "app/Game.h"

#include <algorithm>
#include <utility>

void AsyncTask::start() {
    AsyncTaskMgr::getInstance()->addAsyncTask(this);
}

AsyncTaskMgr* AsyncTaskMgr::getInstance() {
    static AsyncTaskMgr instance;
    return &instance;
}

void AsyncTaskMgr::addAsyncTask(AsyncTask* task) {
    m_entries.emplace_back().task = task;
    startTask();
}

void AsyncTaskMgr::startTask() {
    for (Entry& entry : m_entries) {
        // A key stays taken until onTaskOver has erased its entry, so two tasks with key 0 do not
        // overlap even in onEnd.
        if (entry.started || isKeyTaken(entry.task->getKey())) {
            continue;
        }
        entry.started = true;
        entry.task->onStart();
        // The thread keeps the entry's address, which holds because a list does not move its
        // elements.
        if (pthread_t thread; pthread_create(&thread, nullptr, WorkInThread, &entry) == 0) {
            entry.thread = thread;
        } else {
            // Without a thread the step blocks the caller, but its end still comes through the
            // frame loop.
            WorkInThread(&entry);
        }
    }
}

bool AsyncTaskMgr::isKeyTaken(int key) const {
    return std::ranges::any_of(m_entries,
                               [key](const Entry& entry) { return entry.started && entry.task->getKey() == key; });
}

void* AsyncTaskMgr::WorkInThread(void* entry) {
    Entry& work = *static_cast<Entry*>(entry);
    work.task->doInBackground();
    work.done = true;
    Game::getInstance()->scheduleOnce(getInstance(), &AsyncTaskMgr::onTaskOver);
    return nullptr;
}

void AsyncTaskMgr::onTaskOver(float) {
    for (auto entry = m_entries.begin(); entry != m_entries.end();) {
        if (!entry->done) {
            ++entry;
            continue;
        }
        entry->join();
        entry->task->onEnd();
        entry = m_entries.erase(entry);
    }
    startTask();
}

void AsyncTaskMgr::waitForRunningSteps() {
    std::ranges::for_each(m_entries, &Entry::join);
}

void AsyncTaskMgr::abandonTasks() {
    waitForRunningSteps();
    m_entries.clear();
}

void AsyncTaskMgr::Entry::join() {
    // Emptying the field first makes a second join do nothing, as when onTaskOver follows
    // waitForRunningSteps.
    if (const auto running = std::exchange(thread, std::nullopt)) {
        pthread_join(*running, nullptr);
    }
}
