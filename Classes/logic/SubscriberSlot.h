// What an event calls: a member function, a free function or a lambda. A handler takes nothing, the EventArgs, or the
// event's own payload type, which is checked; it returns nothing, or whether it handled the event.
#pragma once

#include "logic/EventArgs.h"
#include "util/Assert.h"

#include <memory>
#include <type_traits>
#include <utility>

using EventFunction = bool (*)(const EventArgs&);

// Hides which kind of handler is behind a subscription. A kind that does not override equal, as
// LambdaSlot, cannot be found by function or target and has to be ended through its handle.
class SlotFunctorBase {
public:
    virtual ~SlotFunctorBase() = default;

    virtual bool operator()(const EventArgs& args) = 0;
    virtual bool equal(EventFunction /*function*/, const void* /*target*/) const { return false; }
};

namespace slots {

// Declared only to deduce the parameter of a member function or of a lambda's call operator.
template <class Result, class Owner, class Payload>
Payload payloadOf(Result (Owner::*)(const Payload&));
// A lambda's call operator is const unless it is declared mutable, so both forms are needed. A
// payload taken by value matches neither and does not compile.
template <class Result, class Owner, class Payload>
Payload payloadOf(Result (Owner::*)(const Payload&) const);

template <class Method, class Target, class... Payload>
bool call(Method method, Target& target, const Payload&... payload) {
    if constexpr (std::is_void_v<decltype((target.*method)(payload...))>) {
        (target.*method)(payload...);
        // A handler without a result counts as having handled the event, so Event adds one to
        // handled.
        return true;
    } else {
        return (target.*method)(payload...);
    }
}

template <class Method, class Target>
bool deliver(Method method, Target& target, [[maybe_unused]] const EventArgs& args) {
    if constexpr (requires { (target.*method)(); }) {
        return call(method, target);
    } else {
        // The cast gives null when the event carries another type, as when a handler of ULLONGAgrs
        // meets a plain EventArgs. The && then keeps the handler from being called.
        const auto* payload = dynamic_cast<const decltype(payloadOf(method))*>(&args);
        return GAME_ASSERT_MSG(payload, "the event carries another payload") && call(method, target, *payload);
    }
}

} // namespace slots

class FreeFunctionSlot final : public SlotFunctorBase {
public:
    explicit FreeFunctionSlot(EventFunction function) : m_function(function) {}

    bool operator()(const EventArgs& args) override { return m_function(args); }
    bool equal(EventFunction function, const void*) const override { return function == m_function; }

private:
    EventFunction m_function;
};

template <class T, class Method>
class MemberFunctionSlot final : public SlotFunctorBase {
public:
    MemberFunctionSlot(Method method, T* target) : m_method(method), m_target(target) {}

    bool operator()(const EventArgs& args) override { return slots::deliver(m_method, *m_target, args); }
    // The method is not compared, so any subscription of the object matches. Addresses are
    // compared as void pointers: pass the same pointer type as when subscribing, since a base
    // pointer may differ.
    bool equal(EventFunction, const void* target) const override { return target == m_target; }

private:
    Method m_method;
    // Not owned: the subscription has to end before the target does.
    T* m_target;
};

template <class Lambda>
class LambdaSlot final : public SlotFunctorBase {
public:
    explicit LambdaSlot(Lambda lambda) : m_lambda(std::move(lambda)) {}

    bool operator()(const EventArgs& args) override { return slots::deliver(&Lambda::operator(), m_lambda, args); }

private:
    Lambda m_lambda;
};

class SubscriberSlot {
public:
    SubscriberSlot(EventFunction function) : m_functor(new FreeFunctionSlot(function)) {}

    template <class T, class Method>
    SubscriberSlot(Method method, T* target) : m_functor(new MemberFunctionSlot<T, Method>(method, target)) {}

    // The second parameter rules out types without a single call operator, such as function
    // pointers.
    template <class Lambda, class = decltype(&Lambda::operator())>
    SubscriberSlot(Lambda lambda) : m_functor(new LambdaSlot<Lambda>(std::move(lambda))) {}

    SlotFunctorBase& functor() const { return *m_functor; }

private:
    // Makes the slot movable but not copyable. After a move it is null, and functor() must not be
    // called on it.
    std::unique_ptr<SlotFunctorBase> m_functor;
};
