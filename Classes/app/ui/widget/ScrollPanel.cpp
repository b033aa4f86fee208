/*
 * Owns the scroller and the optional scroll bar that the scrolling views share. Subclasses call
 * layoutScrollBar from their layout and updateScrollBar when the content moves; this class only
 * starts the fling when a drag ends.
 */
#include "app/ui/widget/ScrollPanel.h"

#include "app/DisplayManager.h"
#include "app/GameContext.h"
#include "app/ui/base/Attributes.h"
#include "app/ui/base/XmlParams.h"
#include "app/ui/drawable/DrawableFactory.h"
#include "app/ui/drawable/DrawableNinePatch.h"

#include <utility>

namespace {

constexpr int kScrollBarZ = 10;
// In design pixels.
constexpr float kBarRightGap = 6;
// Left free at both ends of a vertical bar.
constexpr float kBarEndGap = 8;

} // namespace

ScrollPanel::ScrollPanel(GameContext* context, const Attributes& attrs) : DraggableGroup(context, attrs) {
    if (const std::string* thumb = attrs.find(XmlParams::kScrollBar))
        createScrollBar(DrawableFactory::parseFromString(context, *thumb));
    // A track without a thumb is ignored, since it needs the bar created above.
    if (const std::string* track = attrs.find(XmlParams::kScrollBg); track && m_scrollBar)
        m_scrollBar->setBackground(DrawableFactory::parseFromString(context, *track), true);
}

void ScrollPanel::setScrollBar(std::string_view path, const engine::Rect& insets) {
    auto* thumb = new DrawableNinePatch(getContext());
    thumb->setImage(path, insets);
    createScrollBar(thumb);
}

void ScrollPanel::removeScrollBar() {
    if (m_scrollBar) {
        // The member is already null when the context removes the bar, so later layouts and
        // updates skip it.
        getContext()->removeObject(std::exchange(m_scrollBar, nullptr));
        requestLayout();
    }
}

void ScrollPanel::createScrollBar(Drawable* thumb) {
    // An existing bar is kept and only gets a new thumb. A new one stays hidden until
    // updateScrollBar finds content to scroll.
    if (!m_scrollBar) {
        m_scrollBar = new ScrollSideBar(getContext());
        m_scrollBar->setVisible(false, false);
        getNode()->addChild(m_scrollBar->getNode(), kScrollBarZ);
    }
    m_scrollBar->setBarDrawable(thumb);
    m_scrollBar->requestLayout(true);
    requestLayout();
}

void ScrollPanel::onDragEnded(bool /*cancelled*/) {
    m_scroller.resume();
    m_scroller.fling();
}

void ScrollPanel::layoutScrollBar(ScrollSideBar::Orientation orientation) {
    if (!m_scrollBar)
        return;
    m_scrollBar->setOrientation(orientation);
    m_scrollBar->measure(MeasureMode::Unspecified, getWidth(), MeasureMode::Unspecified, getHeight());
    if (orientation == ScrollSideBar::Orientation::Horizontal) {
        m_scrollBar->layout(0, 0, getWidth(), m_scrollBar->getMeasuredHeight());
        return;
    }
    const float thickness = m_scrollBar->getMeasuredWidth();
    const float endGap = kBarEndGap * displayScale();
    // At scale 1, a bar 10 wide in a view of 300 by 400 stands at x 300 - 10 - 6 = 284 and is 400
    // - 16 = 384 high.
    m_scrollBar->layout(getWidth() - thickness - kBarRightGap * displayScale(), endGap, thickness,
                        getHeight() - 2 * endGap);
}

void ScrollPanel::updateScrollBar(float position, float contentLength, float viewportLength) {
    if (!m_scrollBar)
        return;
    // Content exactly as long as the viewport hides the bar, and a hidden bar is not given new
    // lengths.
    m_scrollBar->setVisible(contentLength > viewportLength, false);
    if (m_scrollBar->isVisible()) {
        m_scrollBar->setLengths(position, contentLength, viewportLength);
        m_scrollBar->update();
    }
}
