/*
 * Checks the event system on its own, without a world: how subscribers are called and counted, and
 * what happens when subscriptions or the EventSet itself go away, even while an event is being
 * fired.
 */
#include "logic/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr int kId = 7;

struct Damage : EventArgs {
    explicit Damage(int amount) : amount(amount) {}
    int amount;
};

struct Listener {
    // Takes the derived type, so an event it is subscribed to has to be fired with a Damage.
    bool accept(const Damage& damage) {
        total += damage.amount;
        return true;
    }
    bool decline(const EventArgs&) {
        ++declined;
        return false;
    }

    int total = 0;
    int declined = 0;
};

bool handle(const EventArgs&) {
    return true;
}

TEST(EventTest, EverySubscriberIsCalledAndEachRemovalEndsOne) {
    EventSet events;
    Listener listener;
    events.subscribeEvent(kId, {&Listener::accept, &listener});
    events.subscribeEvent(kId, handle);
    events.subscribeEvent(kId, {&Listener::decline, &listener});

    Damage damage(5);
    events.fireEvent(kId, damage);
    // Counts the subscribers that returned true. decline was called too, but does not add to it.
    EXPECT_EQ(damage.handled, 2);
    EXPECT_EQ(damage.type, kId);

    // Ends one subscription of the listener per call, here accept. That is why total stays at 5
    // while declined goes on to 2.
    EXPECT_TRUE(events.removeEventByTarget(kId, &listener));
    events.fireEvent(kId, Damage(5));
    EXPECT_EQ(listener.total, 5);
    EXPECT_EQ(listener.declined, 2);

    EXPECT_TRUE(events.removeEventByTarget(kId, &listener));
    EXPECT_FALSE(events.removeEventByTarget(kId, &listener));
    EXPECT_TRUE(events.removeEventByFun(kId, handle));
}

TEST(EventTest, SubscribersMayChangeTheEventAndFireItAgain) {
    EventSet events;
    std::string calls;
    RefCounted<BoundSlot> first;
    RefCounted<BoundSlot> second;
    first = events.subscribeEvent(kId, [&] {
        first->disconnect();
        second->disconnect();
        // Lets go of both slots while the first is still running; its function must live on until
        // it returns.
        first = second = nullptr;
        events.subscribeEvent(kId, [&] { calls += "d"; });
        events.fireEvent(kId);
        calls += "a";
    });
    second = events.subscribeEvent(kId, [&] { calls += "b"; });
    events.subscribeEvent(kId, [&] { calls += "c"; });

    events.fireEvent(kId);
    // The inner fire calls c and d, then a is added, and the outer fire goes on with c and the new
    // d. The disconnected b is not called.
    EXPECT_EQ(calls, "cdacd");
}

TEST(EventTest, SubscriptionsEndWithWhicheverSideGoesFirst) {
    auto events = std::make_unique<EventSet>();
    int calls = 0;
    auto early = std::make_unique<Subscriptions>();
    Subscriptions late;
    early->add(events.get(), kId, [&] { calls += 1; });
    // Destroys the EventSet from inside its own event. The subscriber after it must not run, and
    // late must cope with a set that is already gone when it is destroyed.
    late.add(events.get(), kId, [&] { events.reset(); });
    late.add(events.get(), kId, [&] { calls += 10; });

    early.reset();
    events->fireEvent(kId);
    EXPECT_EQ(events, nullptr);
    EXPECT_EQ(calls, 0);
}

} // namespace
