// A finger on the screen, and the interface through which touches are received.
#pragma once

#include "engine/core/Geometry.h"

#include <span>

namespace engine {

// Positions are window points, y up.
struct Touch {
    int id = 0; // The same from the finger's landing to its lifting.
    Point position;
    Point previousPosition;
    Point startPosition;
};

// A delegate leaves the dispatcher when it is destroyed.
class TouchDelegate {
public:
    TouchDelegate() = default;
    TouchDelegate(const TouchDelegate&) = delete;
    TouchDelegate& operator=(const TouchDelegate&) = delete;
    virtual ~TouchDelegate();

    // For targeted delegates. Returning true claims the touch; only claimers hear its later phases.
    virtual bool touchBegan(const Touch&) { return false; }
    virtual void touchMoved(const Touch&) {}
    virtual void touchEnded(const Touch&) {}
    virtual void touchCancelled(const Touch&) {}

    // For standard delegates: the touches that changed and that no targeted delegate swallowed.
    virtual void touchesBegan(std::span<const Touch>) {}
    virtual void touchesMoved(std::span<const Touch>) {}
    virtual void touchesEnded(std::span<const Touch>) {}
    virtual void touchesCancelled(std::span<const Touch>) {}
};

} // namespace engine
