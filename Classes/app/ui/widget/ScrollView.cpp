/*
 * Scrolls a single child by moving its node along one axis. Measuring lets the child grow along
 * that axis, layout gives the scroller its bounds, and placeContent turns the position into a node
 * position. Drags only change the scroller; the next doUpdate moves the content if the position
 * differs from m_placedPosition.
 */
#include "app/ui/widget/ScrollView.h"

#include "app/GameScene.h"
#include "app/GameSceneManager.h"
#include "app/ui/base/Attributes.h"
#include "app/ui/base/XmlParams.h"
#include "util/Assert.h"

#include <algorithm>
#include <utility>

namespace {

constexpr AttributeChoice<ScrollView::Direction> kDirections[] = {
    {"horizon", ScrollView::Direction::Horizontal},
    {"vertical", ScrollView::Direction::Vertical},
};

constexpr AttributeChoice<ClipNode::ClipType> kClipTypes[] = {
    {"horizon", ClipNode::ClipType::Horizontal},
    {"vertical", ClipNode::ClipType::Vertical},
    {"both", ClipNode::ClipType::Both},
};

} // namespace

ScrollView::ScrollView(GameContext* context) : ScrollView(context, {}) {}

ScrollView::ScrollView(GameContext* context, const Attributes& attrs)
    : ScrollPanel(context, attrs),
      m_direction(attrs.getChoice(XmlParams::kDirection, kDirections).value_or(Direction::Vertical)) {
    if (const auto clipType = attrs.getChoice(XmlParams::kClipType, kClipTypes))
        getNode()->setClipType(*clipType);
}

void ScrollView::setScrollPosition(float position) {
    m_scroller.setPosition(position);
    placeContent();
    // Under a finger this is left to onDragEnded, which resumes the scroller itself.
    if (!m_scroller.isInside() && !m_scroller.isTracking())
        m_scroller.resume();
}

void ScrollView::scrollToShow(float start, float end) {
    const float viewEnd = start + m_scroller.getViewLength();
    // With a view of 100, the range 250 to 300 allows positions 300 to 350: from 100 the view
    // moves to 300, from 500 back to 350. A range longer than the view shows its start, and
    // std::min keeps the clamp limits in order.
    setScrollPosition(std::clamp(getScrollPosition(), std::min(end, viewEnd), viewEnd));
}

void ScrollView::notifyContentChanged() {
    const bool wasLaidOut = m_scroller.getViewLength() > 0;
    // Read before the layout, because a new measure makes onLayout rewind to the start.
    const float position = getScrollPosition();
    if (GameScene* scene = GameSceneManager::getInstance()->getRunningScene())
        scene->instantLayout();
    if (wasLaidOut)
        setScrollPosition(position);
}

void ScrollView::doUpdate(float dt) {
    m_scroller.doUpdate(dt);
    if (getScrollPosition() != m_placedPosition)
        placeContent();
}

void ScrollView::onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) {
    ScrollPanel::onMeasure(widthMode, width, heightMode, height);
    m_rewindAtLayout = true;
    measureContent(width, height);
    if (View* content = getContent()) {
        // Grows with the content but not beyond the offered size; what does not fit is scrolled.
        setMeasureSize(std::min(std::max(content->getMeasuredWidth(), getMeasuredWidth()), width),
                       std::min(std::max(content->getMeasuredHeight(), getMeasuredHeight()), height));
        content->layout(0, 0, content->getMeasuredWidth(), content->getMeasuredHeight());
    }
}

void ScrollView::measureContent(float width, float height) {
    GAME_ASSERT_MSG(getChildren().size() == 1, "a ScrollView takes exactly one child");
    if (View* content = getContent()) {
        LayoutParams& params = content->getLayoutParams();
        (isHorizontal() ? params.width : params.height) = LayoutParams::kWrapContent;
        measureChild(content, width, height);
    }
}

void ScrollView::onLayout(float x, float y, float width, float height) {
    ScrollPanel::onLayout(x, y, width, height);
    const float viewLength = isHorizontal() ? width : height;
    // The distance from the start survives a change of view length: position 130 in a view of 100
    // is 30, which becomes 180 in a view of 150.
    const float offset = std::exchange(m_rewindAtLayout, false) ? 0 : getScrollPosition() - m_scroller.getViewLength();
    // The slack lets short content be dragged too, against the rubber band.
    m_scroller.setBounds(viewLength, getContentLength(), std::max(0.0f, viewLength - getContentLength()));
    m_scroller.setPosition(viewLength + offset);
    layoutScrollBar(m_direction);
    placeContent();
}

void ScrollView::onDragBegan(engine::Point /*point*/) {
    m_scroller.stop();
    // Dragging goes on from the position last drawn.
    m_scroller.setPosition(m_placedPosition);
}

void ScrollView::onDragMoved(engine::Point step) {
    // A finger moving left or up goes towards the end, hence the sign change for x.
    m_scroller.scroll(isHorizontal() ? -step.x : step.y);
}

float ScrollView::getContentLength() const {
    const View* content = getContent();
    if (!content)
        return 0;
    return isHorizontal() ? content->getMeasuredWidth() : content->getMeasuredHeight();
}

void ScrollView::placeContent() {
    m_placedPosition = getScrollPosition();
    if (const View* content = getContent()) {
        const float left = isHorizontal() ? getWidth() - m_placedPosition : 0;
        const float top = isHorizontal() ? getHeight() : m_placedPosition;
        // The node is placed by its centre: content 300 high at position 100 gets y 100 - 150 =
        // -50 and so spans -200 to 100.
        content->getNode()->setPosition(left + content->getWidth() / 2, top - content->getHeight() / 2);
    }
    updateScrollBar(m_placedPosition, getContentLength(), m_scroller.getViewLength());
}
