// A list of callbacks, called in the order of connection.
#pragma once

#include "engine/core/Subscription.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Callbacks may connect and disconnect while the signal is emitted: a new one waits for the next emission and a
// removed one is never called again. A subscription may outlive its signal.
template <class... Args>
class Signal {
public:
    using Callback = std::function<void(Args...)>;

    Subscription connect(Callback callback) {
        std::erase_if(m_slots, [](const auto& slot) { return slot.expired(); });
        auto slot = std::make_shared<Slot>(Slot{std::move(callback)});
        m_slots.push_back(slot);
        return Subscription([slot] { slot->connected = false; });
    }

    void emit(Args... args) const {
        const auto slots = m_slots;
        for (const auto& weak : slots) {
            if (const auto slot = weak.lock(); slot && slot->connected)
                slot->callback(args...);
        }
    }

private:
    struct Slot {
        Callback callback;
        bool connected = true;
    };

    std::vector<std::weak_ptr<Slot>> m_slots;
};

} // namespace engine
