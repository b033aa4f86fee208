// The base of the lists and the scroll view: free scrolling along one axis, with an optional scroll bar.
#pragma once

#include "app/ui/widget/DraggableGroup.h"
#include "app/ui/widget/PanelScroller.h"
#include "app/ui/widget/ScrollSideBar.h"

#include <string_view>

class ScrollPanel : public DraggableGroup {
public:
    PanelScroller& getScroller() { return m_scroller; }

    // The thumb is a nine-patch with that stretching centre.
    void setScrollBar(std::string_view path, const engine::Rect& insets);
    // For a panel whose style gives it a bar that it should not have.
    void removeScrollBar();
    // Null without one.
    ScrollSideBar* getScrollBar() const { return m_scrollBar; }

protected:
    ScrollPanel(GameContext* context, const Attributes& attrs);

    void onDragEnded(bool cancelled) override;

    void layoutScrollBar(ScrollSideBar::Orientation orientation);
    // The bar shows only while the content is longer than the viewport.
    void updateScrollBar(float position, float contentLength, float viewportLength);

    PanelScroller m_scroller;

private:
    void createScrollBar(Drawable* thumb);

    ScrollSideBar* m_scrollBar = nullptr;
};
