/*
 * Runs the folding menu by moving its slots between two world positions recorded at construction,
 * the laid-out place and the menu switch. Opening and closing share one start routine, which sets
 * the new state, stops flights under way and times the report to the listener. The report hangs on
 * the panel instead of the slots, so it comes once per completed move.
 */
#include "game/city/CityMenu.h"

#include "app/DisplayManager.h"
#include "app/ui/base/View.h"
#include "engine/action/Actions.h"
#include "game/city/CityViews.h"
#include "game/city/SlotMarks.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr int kTimingTag = 1100;
constexpr float kFlightSeconds = 0.3f;

constexpr float kSwitchStepSeconds = 0.1f;
constexpr float kCentreDipScale = 0.2f;
constexpr float kOpeningReach = 22;
constexpr float kClosingReach = 8;
constexpr float kRestingReach = 16;

struct CornerPiece {
    int id;
    Point direction;
    float degrees;
};

constexpr CornerPiece kCornerPieces[] = {
    {city::kSwitchTopRight, {1, 1}, 0},
    {city::kSwitchTopLeft, {-1, 1}, -90},
    {city::kSwitchBottomRight, {1, -1}, 90},
    {city::kSwitchBottomLeft, {-1, -1}, 180},
};

// Slow at both ends, with the halves meeting at 0.5: t = 0.25 gives 0.0625, and t = 0.75 gives
// 0.9375.
float easeInOutCubic(float t) {
    const float rest = 1 - t;
    return t < rest ? 4 * t * t * t : 1 - 4 * rest * rest * rest;
}

// Sets the position at every step, so a layout pass on the way does not throw it off.
ActionPtr glide(const View& view, Point worldFrom, Point worldTo, float (*pace)(float)) {
    const Point from = view.convertToNodeSpace(worldFrom);
    const Point way = view.convertToNodeSpace(worldTo) - from;
    // The slot is put at the start as soon as the action is built, not when it first runs.
    view.getNode()->setPosition(from);
    return tween(kFlightSeconds, [=](Node& node, float t) { node.setPosition(from + way * pace(t)); });
}

} // namespace

AnimController::AnimController(Views views, DoControllerListenr& listener) : m_views(views), m_listener(listener) {
    const View* menuSwitch = views.get(city::kMenuSwitch);
    for (int id = NS_Toggle::kMenuSlots.first; menuSwitch && id <= NS_Toggle::kMenuSlots.last; ++id) {
        if (View* slot = views.get(id)) {
            // The open position must be read here, before any flight moves the slot. Without a
            // menu switch no slot is recorded or hidden, and the menu has nothing to move.
            m_items.push_back({slot, slot->convertToWorldSpace(), menuSwitch->convertToWorldSpace()});
            slot->setVisible(false, false);
        }
    }
    for (const CornerPiece& corner : kCornerPieces) {
        if (View* piece = views.get(corner.id)) {
            piece->setRotation(corner.degrees);
        }
    }
}

Point AnimController::getRestingPosition(const View& slot) const {
    // Slots are matched by address; a view that the menu does not manage yields its present
    // position.
    const auto item = std::ranges::find(m_items, &slot, &AnimItem::view);
    return item == m_items.end() ? slot.convertToWorldSpace() : item->expanded;
}

void AnimController::begin(bool expanded) {
    m_expanded = expanded;
    for (const AnimItem& item : m_items) {
        item.view->stopAllActions();
    }
    if (View* panel = m_views.get(city::kMenuPanel)) {
        const auto report = [this] { m_expanded ? m_listener.doExpandOver() : m_listener.doShrinkOver(); };
        // Turning round in mid-flight cancels the earlier report, so the listener hears only of
        // the last move. Without a panel it hears nothing.
        panel->stopActionByTag(kTimingTag);
        panel->runAction(tagged(kTimingTag, sequence(delay(kFlightSeconds), call(report))));
    }
}

void AnimController::expand() {
    begin(true);
    for (const auto& [view, expanded, collapsed] : m_items) {
        // The pace is plain t because easeBackOut does the shaping; its overshoot past 1 carries
        // the slot a little beyond its place before it settles.
        view->runAction(sequence(show(), easeBackOut(glide(*view, collapsed, expanded, [](float t) { return t; }))));
    }
}

void AnimController::shrink() {
    begin(false);
    for (const auto& [view, expanded, collapsed] : m_items) {
        view->runAction(sequence(glide(*view, expanded, collapsed, easeInOutCubic), hide()));
    }
}

void AnimController::toggle() {
    // The state flips first, because the switch's flourish reads m_expanded to choose its reach.
    m_expanded ? shrink() : expand();
    doModuleSwitchAction();
}

void AnimController::doModuleSwitchAction() const {
    View* centre = m_views.get(city::kSwitchCentre);
    if (!centre) {
        return;
    }
    centre->runAction(sequence(scaleTo(kSwitchStepSeconds, kCentreDipScale), scaleTo(kSwitchStepSeconds, 1)));
    for (const CornerPiece& corner : kCornerPieces) {
        const auto reachTo = [&](float reach) {
            // Targets are measured from the centre, not from where the piece is, so repeated
            // toggles do not add up to a drift. At a display scale of 1, the top right piece goes
            // to (22, 22) from the centre on opening, or (8, 8) on closing, then rests at (16,
            // 16).
            return moveTo(kSwitchStepSeconds,
                          centre->getNode()->getPosition() + corner.direction * reach * displayScale());
        };
        if (View* piece = m_views.get(corner.id)) {
            piece->runAction(sequence(reachTo(m_expanded ? kOpeningReach : kClosingReach), reachTo(kRestingReach)));
        }
    }
}
