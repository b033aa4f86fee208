// Events keyed by number, which connect the logic modules to windows and scenes. Frame thread only. A subscriber may
// subscribe, unsubscribe and fire while it is being called.
#pragma once

#include "logic/EventArgs.h"
#include "logic/SubscriberSlot.h"

#include <map>
#include <memory>
#include <vector>

class Event;

// One subscription. Dropping the handle to it does not end it; see Subscriptions for that.
class BoundSlot {
public:
    BoundSlot(SubscriberSlot subscriber, Event& event) : m_subscriber(std::move(subscriber)), m_event(&event) {}

    bool connected() const { return m_event != nullptr; }
    void disconnect();

private:
    friend class Event;

    SubscriberSlot m_subscriber;
    Event* m_event;
};

template <class T>
using RefCounted = std::shared_ptr<T>;

// The subscriptions to one id, called in the order in which they were made.
class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { unsubscribeAll(); }

    RefCounted<BoundSlot> subscribe(SubscriberSlot subscriber);
    void unsubscribe(BoundSlot& slot);
    void unsubscribeAll();
    // Ends the first subscription of that function or target.
    bool removesubscribe(EventFunction function, const void* target);

    // A subscription made during the firing is called in it; one ended during it is not.
    void operator()(EventArgs& args);

private:
    void removeSlots();

    std::vector<RefCounted<BoundSlot>> m_slots;
    int m_firingDepth = 0;
};

class EventSet {
public:
    EventSet() = default;
    EventSet(const EventSet&) = delete;
    EventSet& operator=(const EventSet&) = delete;
    ~EventSet() { removeAllEvents(); }

    RefCounted<BoundSlot> subscribeEvent(int id, SubscriberSlot subscriber);

    void fireEvent(int id) { fireEvent(id, EventArgs()); }
    void fireEvent(int id, EventArgs&& args) { fireEvent(id, args); }
    void fireEvent(int id, EventArgs& args);

    // Each call ends one subscription, the earliest that matches.
    bool removeEventByTarget(int id, const void* target);
    bool removeEventByFun(int id, EventFunction function);

    bool isEventPresent(int id) const { return m_events.contains(id); }
    void addEvent(int id) { getEventObject(id, true); }
    Event* getEventObject(int id, bool create);
    void removeEvent(int id);
    void removeAllEvents();

private:
    // Shared with a firing in progress, which may remove the event or destroy this set.
    std::map<int, std::shared_ptr<Event>> m_events;
};

// Subscriptions that end with their owner, whether the owner or the event set goes first:
//
//     m_subscriptions.add(LogicProp::getSingleton(), LogicProp::kBagChanged, {&Backpack::refresh, this});
class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    ~Subscriptions() { clear(); }

    void add(EventSet* source, int id, SubscriberSlot subscriber);
    void clear();

private:
    std::vector<RefCounted<BoundSlot>> m_slots;
};
