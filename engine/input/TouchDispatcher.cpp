/*
 * Routes touches to registered delegates. Each finger that is down has a record of its touch, the
 * targeted delegates that claimed it and whether it was swallowed. beginTouch fills the record by
 * asking targeted delegates in ascending priority; later phases go to the claimers and, unless the
 * touch was swallowed, to the standard delegates. Callbacks may add or remove delegates and lift
 * fingers, so pointers into the finger list do not outlast a call.
 */
#include "engine/input/TouchDispatcher.h"

#include "engine/core/Immortal.h"

#include <algorithm>
#include <utility>

namespace engine {

TouchDelegate::~TouchDelegate() {
    // A static delegate may be destroyed at exit; the dispatcher is still there to be called.
    TouchDispatcher::instance().removeDelegate(this);
}

TouchDispatcher& TouchDispatcher::instance() {
    static Immortal<TouchDispatcher> dispatcher;
    return *dispatcher;
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallows) {
    enrol(m_targeted, {delegate, priority, swallows});
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority) {
    enrol(m_standard, {delegate, priority, false});
}

void TouchDispatcher::enrol(Registrations& list, const Registration& wanted) {
    auto registration = std::make_shared<Registration>();
    // A delegate already in the list keeps its registration object, so fingers it has claimed stay
    // linked to it and removal still reaches them.
    if (const auto known = std::ranges::find(list, wanted.delegate, &Registration::delegate); known != list.end()) {
        registration = *known;
        list.erase(known);
    }
    *registration = wanted;
    // A newcomer goes before those of equal priority: adding B at 0 to a list with A at 0 gives B,
    // A.
    list.insert(std::ranges::lower_bound(list, wanted.priority, {}, &Registration::priority), registration);
}

void TouchDispatcher::removeDelegate(const TouchDelegate* delegate) {
    for (Registrations* list : {&m_targeted, &m_standard}) {
        // Fingers and list copies may still hold the registration, so its delegate is set to null,
        // which they skip, before it is erased.
        if (const auto found = std::ranges::find(*list, delegate, &Registration::delegate); found != list->end()) {
            (*found)->delegate = nullptr;
            list->erase(found);
        }
    }
}

// Every dispatch walks copies of the lists, since any callback may change them.
bool TouchDispatcher::isDown(int id) const {
    return std::ranges::any_of(m_fingers, [id](const Finger& finger) { return finger.touch.id == id; });
}

std::vector<Touch> TouchDispatcher::getOpenTouches() const {
    std::vector<Touch> open;
    for (const Finger& finger : m_fingers) {
        if (!finger.swallowed)
            open.push_back(finger.touch);
    }
    return open;
}

void TouchDispatcher::beginTouch(int id, Point position) {
    // If the id is still down, its earlier touch ends with a cancel.
    cancelTouch(id);
    const Touch touch{id, position, position, position};
    m_latestId = id;
    const Registrations targeted = m_targeted;
    // Copied before the targeted calls, so a standard delegate added by one of them does not hear
    // this landing.
    const Registrations standard = m_standard;
    m_fingers.push_back({touch, {}});

    for (const auto& registration : targeted) {
        const bool claimed = registration->delegate && registration->delegate->touchBegan(touch);
        // Looked up after each callback, because fingers added or lifted there may move the
        // records.
        Finger* finger = findFinger(id);
        if (!finger)
            return; // The callback has cancelled it.
        if (!claimed)
            continue;
        finger->claimers.push_back(registration);
        // A claim without swallowing lets the remaining delegates hear the touch too.
        finger->swallowed = registration->swallows;
        if (finger->swallowed)
            return;
    }
    tellStandard(standard, touch, &TouchDelegate::touchesBegan);
}

void TouchDispatcher::moveTouch(int id, Point position) {
    Finger* finger = findFinger(id);
    if (!finger)
        return;
    finger->touch.previousPosition = std::exchange(finger->touch.position, position);
    // A copy is sent, since a callback may lift this finger while its claimers are being walked.
    dispatch(Finger(*finger), &TouchDelegate::touchMoved, &TouchDelegate::touchesMoved);
}

void TouchDispatcher::endTouch(int id, Point position) {
    // The finger is lifted before the callbacks, so isDown is already false for them and a nested
    // end or cancel finds nothing.
    std::optional<Finger> finger = liftFinger(id);
    if (!finger)
        return;
    finger->touch.previousPosition = std::exchange(finger->touch.position, position);
    dispatch(*finger, &TouchDelegate::touchEnded, &TouchDelegate::touchesEnded);
}

void TouchDispatcher::cancelTouch(int id) {
    if (const std::optional<Finger> finger = liftFinger(id))
        dispatch(*finger, &TouchDelegate::touchCancelled, &TouchDelegate::touchesCancelled);
}

void TouchDispatcher::cancelAllTouches() {
    while (!m_fingers.empty())
        cancelTouch(m_fingers.back().touch.id);
}

void TouchDispatcher::landAgain(int id) {
    const Finger* finger = findFinger(id);
    if (!finger)
        return;
    // Copied because beginTouch cancels the old record. A touch that went from (10, 10) to (30,
    // 10) is cancelled, begins at (10, 10) and moves to (30, 10); if the new landing is swallowed,
    // it is cancelled instead.
    const Touch touch = finger->touch;
    beginTouch(id, touch.startPosition);
    if (isSwallowed(id))
        return cancelTouch(id);
    if (touch.position != touch.startPosition)
        moveTouch(id, touch.position);
}

bool TouchDispatcher::isSwallowed(int id) const {
    return std::ranges::any_of(m_fingers,
                               [id](const Finger& finger) { return finger.touch.id == id && finger.swallowed; });
}

TouchDispatcher::Finger* TouchDispatcher::findFinger(int id) {
    const auto found = std::ranges::find_if(m_fingers, [id](const Finger& finger) { return finger.touch.id == id; });
    return found == m_fingers.end() ? nullptr : &*found;
}

std::optional<TouchDispatcher::Finger> TouchDispatcher::liftFinger(int id) {
    Finger* finger = findFinger(id);
    if (!finger)
        return std::nullopt;
    Finger lifted = std::move(*finger);
    m_fingers.erase(m_fingers.begin() + (finger - m_fingers.data()));
    return lifted;
}

void TouchDispatcher::dispatch(const Finger& finger, TargetedPhase targeted, StandardPhase standard) const {
    // Chosen before the claimers run, so a standard delegate that they add waits for the next
    // phase.
    const Registrations listeners = finger.swallowed ? Registrations() : m_standard;
    for (const auto& claimer : finger.claimers) {
        if (claimer->delegate)
            (claimer->delegate->*targeted)(finger.touch);
    }
    tellStandard(listeners, finger.touch, standard);
}

// The span covers one touch and points at the caller's, so a delegate that needs it later must
// copy it.
void TouchDispatcher::tellStandard(const Registrations& list, const Touch& touch, StandardPhase phase) {
    for (const auto& registration : list) {
        if (registration->delegate)
            (registration->delegate->*phase)({&touch, 1});
    }
}

} // namespace engine
