// A registration that ends when this handle is destroyed or replaced.
#pragma once

#include <functional>
#include <utility>

namespace engine {

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : m_cancel(std::move(cancel)) {}
    // A moved-from std::function may keep its target, so the source is emptied explicitly.
    Subscription(Subscription&& other) noexcept : m_cancel(std::exchange(other.m_cancel, nullptr)) {}
    Subscription& operator=(Subscription other) noexcept {
        // The old registration moves into the parameter and is cancelled as that is destroyed.
        m_cancel.swap(other.m_cancel);
        return *this;
    }
    ~Subscription() { reset(); }

    explicit operator bool() const { return m_cancel != nullptr; }

    void reset() {
        // Emptied before the call, so a reset from within cancel does nothing.
        if (const auto cancel = std::exchange(m_cancel, nullptr))
            cancel();
    }

private:
    std::function<void()> m_cancel;
};

} // namespace engine
