#include "app/ui/widget/HorizontalPager.h"

#include "app/ui/base/Attributes.h"
#include "app/ui/base/XmlParams.h"

#include <algorithm>
#include <utility>

HorizontalPager::HorizontalPager(GameContext* context) : HorizontalPager(context, {}) {}

HorizontalPager::HorizontalPager(GameContext* context, const Attributes& attrs)
    : DraggableGroup(context, attrs), m_pageSize(attrs.getScaledFloat(XmlParams::kPageWidth).value_or(0),
                                                 attrs.getScaledFloat(XmlParams::kPageHeight).value_or(0)) {}

void HorizontalPager::setAdapter(engine::RefPtr<ListAdapter> adapter) {
    if (!m_source.setAdapter(std::move(adapter), *this))
        return;
    m_scroller.setPageCount(m_source.getCount());
    requestLayout();
}

void HorizontalPager::setPageIndex(int index) {
    m_scroller.setPageCount(m_source.getCount());
    m_scroller.setPageIndex(index);
    followScroller();
}

void HorizontalPager::notifyDataChanged() {
    notifyDataClean();
}

void HorizontalPager::notifyDataClean() {
    initChildren();
    settleOnPage();
}

void HorizontalPager::doUpdate(float dt) {
    reportStartOrEnd();
    m_scroller.doUpdate(dt);
    followScroller();
}

void HorizontalPager::onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) {
    DraggableGroup::onMeasure(widthMode, width, heightMode, height);
    if (m_pageSize.width <= 0)
        m_pageSize.width = width;
    if (m_pageSize.height <= 0)
        m_pageSize.height = height;
    setMeasureSize(std::max(getMeasuredWidth(), m_pageSize.width), std::max(getMeasuredHeight(), m_pageSize.height));
    initChildren();
}

void HorizontalPager::onLayout(float x, float y, float width, float height) {
    DraggableGroup::onLayout(x, y, width, height);
    m_pageSize.width = std::min(m_pageSize.width, width);
    m_scroller.setPageWidth(width);
    m_scroller.updateParams();
    m_scroller.setPageCount(m_source.getCount());
    // Any sibling can cause a layout, often from onScrollStart; that must not cut a swipe short.
    if (m_scroller.isRunning() || m_scroller.isTracking())
        setChildrenX(m_scroller.getPosition());
    else
        settleOnPage();
}

void HorizontalPager::onDragBegan(engine::Point /*point*/) {
    m_scroller.stop();
    m_lastPosition = m_scroller.getPosition();
    m_touchBegan = true;
    if (m_listener)
        m_listener->onScrollStart(this);
}

void HorizontalPager::onDragMoved(engine::Point step) {
    const float position = m_scroller.getPosition() + step.x;
    if (m_scroller.positionOf(getPageCount() - 1) < position && position < 0)
        m_scroller.scroll(step.x);
}

void HorizontalPager::onDragEnded(bool /*cancelled*/) {
    m_scroller.resume();
    m_scroller.fling();
}

void HorizontalPager::initChildren() {
    m_source.destroyViews();
    m_scroller.setPageCount(m_source.getCount());
    for (int position = 0; position < getPageCount(); ++position) {
        View* page = m_source.getView(nullptr, position);
        page->measure(MeasureMode::Exactly, m_pageSize.width, MeasureMode::Exactly, m_pageSize.height);
        page->layout(0, 0, m_pageSize.width, m_pageSize.height);
        attachItem(page, false);
    }
}

// Rests on the current page, or on the last one when that is gone.
void HorizontalPager::settleOnPage() {
    m_scroller.setPageIndex(std::min(getPageIndex(), getPageCount() - 1));
    m_lastPosition.reset();
    setChildrenX(m_scroller.getPosition());
}

void HorizontalPager::reportStartOrEnd() {
    if (m_scrolling == m_scroller.isRunning())
        return;
    m_scrolling = m_scroller.isRunning();
    // The start of a drag was reported at the touch.
    const bool startReported = std::exchange(m_touchBegan, false);
    if (!m_listener)
        return;
    if (!m_scrolling)
        m_listener->onScrollEnd(this);
    else if (!startReported)
        m_listener->onScrollStart(this);
}

void HorizontalPager::followScroller() {
    const float position = m_scroller.getPosition();
    if (m_lastPosition == position)
        return;
    const std::optional<float> last = std::exchange(m_lastPosition, position);
    setChildrenX(position);
    if (last && m_listener)
        m_listener->onScrolling(this, position - *last);
}

void HorizontalPager::setChildrenX(float position) {
    engine::Point corner(position + (getWidth() - m_pageSize.width) / 2, (getHeight() - m_pageSize.height) / 2);
    for (const View* page : getChildren()) {
        page->getNode()->setPosition(corner.x + page->getWidth() / 2, corner.y + page->getHeight() / 2);
        corner.x += getWidth();
    }
}
