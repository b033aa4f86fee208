// Storage for a process-wide service that is never destroyed, so that the destructors of other statics can
// still use it, in whatever order they run.
#pragma once

#include <cstddef>
#include <new>

namespace engine {

template <class T>
class Immortal {
public:
    Immortal() : m_value(new (m_storage) T) {}
    Immortal(const Immortal&) = delete;
    Immortal& operator=(const Immortal&) = delete;

    T& operator*() const { return *m_value; }
    T* operator->() const { return m_value; }

private:
    alignas(T) std::byte m_storage[sizeof(T)];
    T* m_value;
};

} // namespace engine
