// The drag detector of scrolling groups: tells when a finger has moved too far to be a tap.
#pragma once

#include "app/ui/base/TouchEvent.h"

class TouchIntercepter {
public:
    bool isInterceptTouchEvent(const TouchEvent& event);

    /// The square of the distance that makes a drag.
    static float getInterceptDis();

private:
    TouchEvent m_down;
};
