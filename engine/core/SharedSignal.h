// A Signal that any thread may emit or connect to. Callbacks run on the emitting thread, one at a time, and
// none is still running on another thread once its subscription has ended.
#pragma once

#include "engine/core/Signal.h"

#include <memory>
#include <mutex>
#include <utility>

namespace engine {

// Unlike a plain signal, it must outlive its subscriptions.
template <class... Args>
class SharedSignal {
public:
    Subscription connect(typename Signal<Args...>::Callback callback) {
        const std::scoped_lock lock(m_mutex);
        auto connection = std::make_shared<Subscription>(m_signal.connect(std::move(callback)));
        return Subscription([this, connection] {
            const std::scoped_lock cancelLock(m_mutex);
            connection->reset();
        });
    }

    void emit(Args... args) {
        const std::scoped_lock lock(m_mutex);
        m_signal.emit(args...);
    }

private:
    std::recursive_mutex m_mutex; // A callback may emit again.
    Signal<Args...> m_signal;
};

} // namespace engine
