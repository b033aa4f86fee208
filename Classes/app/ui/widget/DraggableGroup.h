// The base of the lists, the pager and the scroll view: a ticked group that clips its content and takes a touch away
// from its children once that becomes a drag.
#pragma once

#include "app/ui/base/TouchIntercepter.h"
#include "app/ui/base/ViewGroup.h"

class DraggableGroup : public ViewGroup {
protected:
    DraggableGroup(GameContext* context, const Attributes& attrs);

    bool isInterceptTouchEvent(const TouchEvent& event) override;
    bool onTouch(const TouchEvent& event) final;

    virtual bool acceptsTouches() const { return !getChildren().empty(); }
    virtual void onDragBegan(engine::Point point) = 0;
    virtual void onDragMoved(engine::Point step) = 0;
    // May destroy the view.
    virtual void onDragEnded(bool cancelled) = 0;

private:
    TouchIntercepter m_dragDetector;
    engine::Point m_lastTouch;
};
