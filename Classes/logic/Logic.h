// The bases of the logic modules. A module holds one feature's state, lives from start-up to shutdown, and is reached
// as T::getSingleton(). It derives from the shorthand that has what it needs: Logic<T> adds events, LogicNet<T> events
// and messages.
#pragma once

#include "logic/Event.h"
#include "net/NetHandler.h"
#include "util/Singleton.h"

#include <type_traits>

class ILogic {
public:
    virtual ~ILogic() = default;

    // Once, when sign-in has loaded the game data: register handlers and subscribe to other modules.
    virtual void init() = 0;
    // Whenever the player leaves a role: forget everything about it.
    virtual void reset() = 0;
    // At shutdown, while all modules still exist.
    virtual void destory() = 0;
};

// Hands itself to LogicManager, which owns it from then on unless its category is Unowned.
class LogicBase : public ILogic {
public:
    void init() override {}
    void reset() override {}
    void destory() override {}

protected:
    explicit LogicBase(SingletonCategory category);
};

enum class EventCategory { Events, None };
enum class NetCategory { Messages, None };

template <class Part>
struct Without {};

template <class T, SingletonCategory Creation, EventCategory Events, NetCategory Net>
class TLogic : public LogicBase,
               public Singleton<T, Creation>,
               public std::conditional_t<Events == EventCategory::Events, EventSet, Without<EventSet>>,
               public std::conditional_t<Net == NetCategory::Messages, NetHandler, Without<NetHandler>> {
protected:
    TLogic() : LogicBase(Creation) {}

    // Listens to another module's event, or a global one, for as long as this module lives.
    void subscribe(EventSet* source, int id, SubscriberSlot subscriber) {
        m_subscriptions.add(source, id, std::move(subscriber));
    }

private:
    Subscriptions m_subscriptions;
};

template <class T>
using LogicNet = TLogic<T, SingletonCategory::Explicit, EventCategory::Events, NetCategory::Messages>;
template <class T>
using Logic = TLogic<T, SingletonCategory::Explicit, EventCategory::Events, NetCategory::None>;
template <class T>
using LogicManual = TLogic<T, SingletonCategory::Explicit, EventCategory::None, NetCategory::None>;
template <class T>
using LogicHalf = TLogic<T, SingletonCategory::Lazy, EventCategory::None, NetCategory::None>;
template <class T>
using LogicHalfE = TLogic<T, SingletonCategory::Lazy, EventCategory::Events, NetCategory::None>;
