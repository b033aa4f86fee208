/*
 * Turns touch events into drag callbacks, clipping the content to the group and passing each move
 * on as a step from the touch before.
 */
#include "app/ui/widget/DraggableGroup.h"

#include <utility>

DraggableGroup::DraggableGroup(GameContext* context, const Attributes& attrs) : ViewGroup(context, attrs) {
    registerUpdate();
    setTouchable(true);
    getNode()->setClipEnabled(true);
}

bool DraggableGroup::isInterceptTouchEvent(const TouchEvent& event) {
    return m_dragDetector.isInterceptTouchEvent(event);
}

bool DraggableGroup::onTouch(const TouchEvent& event) {
    if (!acceptsTouches())
        return false;
    const engine::Point point(event.x, event.y);
    // From (10, 20) to (13, 18) the step is (3, -2). On a new touch it is measured from the
    // previous gesture and goes unused.
    const engine::Point step = point - std::exchange(m_lastTouch, point);
    switch (event.motion) {
    case TouchEvent::TouchMotion::Down: onDragBegan(point); break;
    case TouchEvent::TouchMotion::Move: onDragMoved(step); break;
    case TouchEvent::TouchMotion::Up: onDragEnded(false); break;
    case TouchEvent::TouchMotion::Cancel: onDragEnded(true); break;
    }
    return true;
}
