/*
 * Checks the life of reference-counted objects: when the last RefPtr lets go, what the autorelease
 * pool holds, and what a destructor may do. Mortal reports its own destruction through a hook, and
 * the fixture's hooks count those reports in m_deaths.
 */
#include "engine/core/RefPtr.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace engine {
namespace {

struct Mortal : Object {
    explicit Mortal(std::function<void(Mortal&)> hook) : onDestroyed(std::move(hook)) {}
    // The hook runs before the members are destroyed, so it can still use next and the object
    // itself.
    ~Mortal() override { onDestroyed(*this); }

    std::function<void(Mortal&)> onDestroyed;
    RefPtr<Mortal> next;
};

class ObjectTest : public testing::Test {
protected:
    RefPtr<Mortal> mortal() {
        return makeRef<Mortal>([this](Mortal&) { ++m_deaths; });
    }

    int m_deaths = 0;
};

TEST_F(ObjectTest, DiesWithItsLastPointer) {
    RefPtr<Mortal> head = mortal();
    head->next = mortal();
    RefPtr<Object> base = head->next;
    EXPECT_EQ(base->getReferenceCount(), 2);

    // The first object dies here and its next goes with it; base and head keep the second alive.
    head = head->next; // The source is owned by what the assignment lets go.
    EXPECT_EQ(m_deaths, 1);
    base = std::move(head);
    EXPECT_EQ(base->getReferenceCount(), 1);
    base.reset();
    EXPECT_EQ(m_deaths, 2);
}

TEST_F(ObjectTest, ThePoolAlsoReleasesWhatDestructorsAddToIt) {
    // The outer object's death is not counted. The one death expected is that of the object its
    // hook adds while the pool is draining.
    makeRef<Mortal>([this](Mortal&) { mortal()->keepUntilFrameEnd(); })->keepUntilFrameEnd();
    EXPECT_EQ(m_deaths, 0);
    Object::drainAutoreleasePool();
    EXPECT_EQ(m_deaths, 1);
}

TEST_F(ObjectTest, ADirectlyDeletedObjectLeavesThePool) {
    auto* object = new Mortal([this](Mortal&) { ++m_deaths; });
    object->autorelease();
    delete object;
    Object::drainAutoreleasePool();
    EXPECT_EQ(m_deaths, 1);
}

TEST_F(ObjectTest, BeingHeldDuringItsDestructionDoesNotDestroyItTwice) {
    makeRef<Mortal>([this](Mortal& dying) {
        // Taking and dropping a reference here brings the count back to zero inside the
        // destructor, which must not start a second delete.
        const RefPtr<Mortal> held(&dying);
        ++m_deaths;
    });
    EXPECT_EQ(m_deaths, 1);
}

} // namespace
} // namespace engine
