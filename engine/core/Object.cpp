#include "engine/core/Object.h"

#include "engine/core/Immortal.h"

#include <deque>

namespace engine {
namespace {

using AutoreleasePool = std::deque<const Object*>;

AutoreleasePool& pool() {
    static Immortal<AutoreleasePool> instance;
    return *instance;
}

} // namespace

Object::~Object() {
    if (m_pendingReleases > 0)
        std::erase(pool(), this);
}

void Object::release() const {
    if (m_referenceCount > 1) {
        --m_referenceCount;
        return;
    }
    // The count stays at 1, so that code called by a destructor may still hold the object for a moment.
    delete this;
}

void Object::autorelease() const {
    ++m_pendingReleases;
    pool().push_back(this);
}

void Object::keepUntilFrameEnd() const {
    retain();
    autorelease();
}

void Object::update(float) {}

void Object::drainAutoreleasePool() {
    // One at a time, because a destructor may add to the pool or take from it.
    while (!pool().empty()) {
        const Object* object = pool().front();
        pool().pop_front();
        --object->m_pendingReleases;
        object->release();
    }
}

} // namespace engine
