#include "app/ui/base/TouchIntercepter.h"

#include "engine/scene/Director.h"

namespace {
constexpr float kDragFractionOfWindow = 0.008f;
}

bool TouchIntercepter::isInterceptTouchEvent(const TouchEvent& event) {
    if (event.motion == TouchEvent::TouchMotion::Down) {
        m_down = event;
        return false;
    }
    const float dx = event.x - m_down.x;
    const float dy = event.y - m_down.y;
    return dx * dx + dy * dy >= getInterceptDis();
}

float TouchIntercepter::getInterceptDis() {
    static const float InterceptDis = [] {
        const float distance = engine::Director::instance().getWindowSize().width * kDragFractionOfWindow;
        return distance * distance;
    }();
    return InterceptDis;
}
