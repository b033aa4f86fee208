// The owning pointer for counted objects, and makeRef to create one.
#pragma once

#include "engine/core/Object.h"

#include <concepts>
#include <cstddef>
#include <utility>

namespace engine {

// Made from a raw pointer it adds a reference, so `RefPtr<T>(new T)` leaks: use makeRef or adopt.
// T may be incomplete wherever the pointer is only held, copied, read or destroyed.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : m_object(object), m_counted(object) { retain(); }
    RefPtr(const RefPtr& other) : m_object(other.m_object), m_counted(other.m_counted) { retain(); }
    RefPtr(RefPtr&& other) noexcept { swap(other); }

    template <class U>
    requires std::convertible_to<U*, T*> RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}

    template <class U>
    requires std::convertible_to<U*, T*> RefPtr(RefPtr<U>&& other)
        : m_object(std::exchange(other.m_object, nullptr)), m_counted(std::exchange(other.m_counted, nullptr)) {}

    ~RefPtr() {
        if (m_counted)
            m_counted->release();
    }

    RefPtr& operator=(RefPtr other) noexcept {
        swap(other);
        return *this;
    }

    // Takes over a reference that the caller holds.
    static RefPtr adopt(T* object) {
        RefPtr result;
        result.m_object = object;
        result.m_counted = object;
        return result;
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& other) noexcept {
        std::swap(m_object, other.m_object);
        std::swap(m_counted, other.m_counted);
    }

    template <class U>
    bool operator==(const RefPtr<U>& other) const {
        return m_object == other.get();
    }
    bool operator==(const T* other) const { return m_object == other; }

private:
    template <class U>
    friend class RefPtr;

    void retain() const {
        if (m_counted)
            m_counted->retain();
    }

    T* m_object = nullptr;
    const Object* m_counted = nullptr; // The same object, as its base: what lets T stay incomplete.
};

template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

} // namespace engine
