/*
 * Keeps the subscriptions of each event id and calls them in turn when that id is fired. Ending a
 * subscription just clears its back pointer; the slot leaves the list in removeSlots, once no
 * firing is under way. EventSet looks events up by id, and Subscriptions keeps handles so that an
 * owner can end them all together.
 */
#include "logic/Event.h"

#include <algorithm>

void BoundSlot::disconnect() {
    // Nothing may follow this call: the event's list can hold the last handle, and then this slot
    // is gone on return.
    if (m_event)
        m_event->unsubscribe(*this);
}

RefCounted<BoundSlot> Event::subscribe(SubscriberSlot subscriber) {
    return m_slots.emplace_back(std::make_shared<BoundSlot>(std::move(subscriber), *this));
}

void Event::unsubscribe(BoundSlot& slot) {
    slot.m_event = nullptr;
    removeSlots();
}

void Event::unsubscribeAll() {
    for (const auto& slot : m_slots)
        slot->m_event = nullptr;
    removeSlots();
}

bool Event::removesubscribe(EventFunction function, const void* target) {
    const auto match = std::ranges::find_if(m_slots, [&](const auto& slot) {
        return slot->connected() && slot->m_subscriber.functor().equal(function, target);
    });
    if (match == m_slots.end())
        return false;
    unsubscribe(**match);
    return true;
}

void Event::operator()(EventArgs& args) {
    ++m_firingDepth;
    // By index, because a subscriber may make the list grow.
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        const BoundSlot& slot = *m_slots[i];
        if (slot.connected() && slot.m_subscriber.functor()(args))
            ++args.handled;
    }
    --m_firingDepth;
    removeSlots();
}

void Event::removeSlots() {
    // Erasing during a firing would shift the indices: with slot 2 running and slot 0 erased, slot
    // 3 would move to index 2 and be skipped.
    if (m_firingDepth == 0)
        std::erase_if(m_slots, [](const auto& slot) { return !slot->connected(); });
}

RefCounted<BoundSlot> EventSet::subscribeEvent(int id, SubscriberSlot subscriber) {
    return getEventObject(id, true)->subscribe(std::move(subscriber));
}

void EventSet::fireEvent(int id, EventArgs& args) {
    args.type = id;
    if (const auto found = m_events.find(id); found != m_events.end()) {
        // This copy keeps the event alive when a subscriber removes the id or destroys the set.
        const std::shared_ptr<Event> event = found->second;
        (*event)(args);
    }
}

bool EventSet::removeEventByTarget(int id, const void* target) {
    Event* event = getEventObject(id, false);
    // The null function matches no free function, so the target alone decides.
    return event && event->removesubscribe(nullptr, target);
}

bool EventSet::removeEventByFun(int id, EventFunction function) {
    Event* event = getEventObject(id, false);
    return event && event->removesubscribe(function, nullptr);
}

Event* EventSet::getEventObject(int id, bool create) {
    if (const auto found = m_events.find(id); found != m_events.end())
        return found->second.get();
    return create ? m_events.emplace(id, std::make_shared<Event>()).first->second.get() : nullptr;
}

void EventSet::removeEvent(int id) {
    if (const auto entry = m_events.extract(id))
        entry.mapped()->unsubscribeAll();
}

void EventSet::removeAllEvents() {
    while (!m_events.empty())
        removeEvent(m_events.begin()->first);
}

void Subscriptions::add(EventSet* source, int id, SubscriberSlot subscriber) {
    if (source)
        m_slots.push_back(source->subscribeEvent(id, std::move(subscriber)));
}

void Subscriptions::clear() {
    // A slot whose event went first has a null back pointer, so its disconnect does nothing.
    for (const auto& slot : std::exchange(m_slots, {}))
        slot->disconnect();
}
