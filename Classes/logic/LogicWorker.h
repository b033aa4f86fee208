// The base of a logic module that has to prepare before it can work, and tells its listeners of both steps.
#pragma once

#include "logic/Logic.h"

#include <set>

class WorkerListener {
public:
    virtual void onPerparing() = 0;
    virtual void onWorking() = 0;

protected:
    ~WorkerListener() = default;
};

template <class T>
class LogicWorker : public LogicNet<T> {
public:
    void addListener(WorkerListener* listener) { m_listeners.insert(listener); }
    void removeListener(WorkerListener* listener) { m_listeners.erase(listener); }

    // The last preparation has ended, well or badly.
    bool isWorking() const { return m_working; }

protected:
    void perpare() {
        m_working = false;
        tell(&WorkerListener::onPerparing);
    }

    void work() {
        m_working = true;
        tell(&WorkerListener::onWorking);
    }

private:
    // A listener may add and remove listeners while it is being told.
    void tell(void (WorkerListener::*news)()) {
        for (WorkerListener* listener : std::set(m_listeners)) {
            if (m_listeners.contains(listener)) {
                (listener->*news)();
            }
        }
    }

    std::set<WorkerListener*> m_listeners;
    bool m_working = false;
};
