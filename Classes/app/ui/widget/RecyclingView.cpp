/*
 * Keeps views for the visible rows of an adapter, moves them with the scroller and reuses those
 * that leave. Y grows upwards from the view's bottom, so m_topEdge rises as the list moves towards
 * its end. A measure fills the view from scratch, while a data change only sets a flag and the
 * next doUpdate rebuilds in resortChildren. Ticks and finger moves both go through followScroller,
 * which shifts, fills, recycles and then hands the new edges back to the scroller.
 */
#include "app/ui/widget/RecyclingView.h"

#include "app/DisplayManager.h"
#include "app/ui/drawable/DrawableFactory.h"
#include "app/ui/drawable/DrawableManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr const char* kTopShadow = "9patch:qmgui/9patch_bg/list_shadow_2.png";
constexpr const char* kBottomShadow = "9patch:qmgui/9patch_bg/list_shadow_1.png";
// One below the scroll bar's z of 10, so the bar is drawn over the shadows.
constexpr int kShadowZ = 9;
constexpr float kShadowInset = 1;
constexpr float kShadowNarrowing = 4; // design pixels

// A list that has scrolled to an end may miss it by the rounding of many small moves.
constexpr float kEdgeTolerance = 0.5f;

View* createShadow(View& owner, const char* drawable) {
    auto* shadow = new View(owner.getContext());
    shadow->setBackground(DrawableFactory::parseFromString(owner.getContext(), drawable), true);
    shadow->setVisible(false, false);
    // Not added through attachItem: getLastIndex and getItemAt count getChildren(), which must
    // hold items alone.
    owner.getNode()->addChild(shadow->getNode(), kShadowZ);
    return shadow;
}

} // namespace

RecyclingView::RecyclingView(GameContext* context, const Attributes& attrs) : ScrollPanel(context, attrs) {}

void RecyclingView::setAdapter(engine::RefPtr<ListAdapter> adapter) {
    if (!m_source.setAdapter(std::move(adapter), *this))
        return;
    clearChildren();
    m_itemCount = m_source.getCount();
    m_firstIndex = 0;
    m_topEdge = viewTop();
    requestLayout();
}

void RecyclingView::notifyDataChanged() {
    m_dataChanged = true;
}

void RecyclingView::notifyDataClean() {
    m_dataChanged = true;
    m_dataCleaned = true;
}

void RecyclingView::setJumpIndex(int position) {
    m_jumpIndex = position >= 0 ? std::optional(position) : std::nullopt;
}

View* RecyclingView::getItemAt(int position) const {
    if (position < m_firstIndex || position > getLastIndex())
        return nullptr;
    return getChildren()[static_cast<std::size_t>(position - m_firstIndex)];
}

void RecyclingView::doUpdate(float dt) {
    if (m_viewHeight <= 0)
        return;
    if (m_dataChanged) {
        resortChildren();
        return;
    }
    updateShadows();
    if (!canScroll())
        return;
    m_scroller.doUpdate(dt);
    followScroller();
}

void RecyclingView::onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) {
    ScrollPanel::onMeasure(widthMode, width, heightMode, height);
    // Both are stored before fillItems, which reads them through prepareRows and viewTop(). A
    // later rebuild uses the same width again.
    m_offeredWidth = width;
    m_viewHeight = height;
    clearChildren();
    fillItems();
    if (getAdapter())
        setMeasureSize(std::max(getSuggestMeasure(widthMode, width, getRowWidth()), getMeasuredWidth()), height);
}

void RecyclingView::onLayout(float x, float y, float width, float height) {
    ScrollPanel::onLayout(x, y, width, height);
    // A parent may impose another height without having this view measured again.
    if (getAdapter() && height != m_viewHeight) {
        // Rows hang from the top while y counts from the bottom, so a height going from 300 to 340
        // moves them up by 40. A bottom-stacked list is anchored at 0 and stays. The flag set
        // below lets the next tick fill the room that this opens.
        if (!isStackBottom())
            moveItems(height - m_viewHeight);
        m_viewHeight = height;
        m_dataChanged = true;
    }
    layoutScrollBar(ScrollSideBar::Orientation::Vertical);
    layoutShadows();
    syncScroller();
}

// Building

View* RecyclingView::getViewFromAdapter(int position) {
    View* convertView = nullptr;
    // The view recycled last is used first; resortChildren relies on this order.
    if (!m_recycled.empty()) {
        convertView = m_recycled.back();
        m_recycled.pop_back();
    }
    DrawableManager::getInstance()->active();
    View* item = m_source.getView(convertView, position);
    DrawableManager::getInstance()->deactive();
    measureView(*item);
    return item;
}

void RecyclingView::recycle(View* item) {
    detachItem(item);
    m_recycled.push_back(item);
}

void RecyclingView::clearChildren() {
    m_source.destroyViews();
    while (!getChildren().empty())
        detachItem(getChildren().back());
    // m_firstIndex and m_topEdge are left alone, because resortChildren still refills from them
    // after a clean.
    m_recycled.clear();
    m_span = 0;
}

void RecyclingView::readCount() {
    m_itemCount = m_source.getCount();
    if (m_itemCount > 0)
        prepareRows(m_offeredWidth);
}

void RecyclingView::fillItems() {
    readCount();
    if (isStackBottom()) {
        // One past the last item: with no children, nothing then counts as below, and fillTop
        // builds upwards from y 0.
        m_firstIndex = m_itemCount;
        m_topEdge = 0;
        fillTop();
    } else {
        m_firstIndex = 0;
        m_topEdge = viewTop();
        fillBottom();
    }
}

void RecyclingView::resortChildren() {
    const int lastIndex = getLastIndex();
    const float bottom = bottomEdge();

    // From last to first, so that each view comes back for the same place and a pressed one stays under the finger.
    while (!getChildren().empty())
        recycle(getChildren().back());
    // Filling upwards asks for the last item first, so the newest entries are turned round: items
    // 4, 5, 6 were pushed as 6, 5, 4 and become 4, 5, 6, with 6 handed out first.
    if (isStackBottom())
        std::ranges::reverse(m_recycled.end() - (lastIndex - m_firstIndex + 1), m_recycled.end());
    m_span = 0;
    m_dataChanged = false;
    if (std::exchange(m_dataCleaned, false))
        clearChildren();

    readCount();
    if (isStackBottom())
        refillFromBottom(lastIndex, bottom);
    else
        refillFromTop(lastIndex - m_firstIndex + 1);
    closeGaps();
    syncScroller();
    if (m_pressedItem)
        m_pressedItem->notifyStateChanged(DrawableState::Pressed);
}

void RecyclingView::refillFromTop(int oldVisibleCount) {
    // The first row is held low enough to leave as many rows as were built before. 20 items in 3
    // columns make 7 rows; if 9 items existed, the highest first row is 7 - 3 = 4. A jump to
    // position 10 then starts at item 9, and one to 19 at item 12.
    const int wantedRow = std::exchange(m_jumpIndex, std::nullopt).value_or(m_firstIndex) / getColumnCount();
    const int highestRow = rowsFor(m_itemCount) - std::max(1, rowsFor(oldVisibleCount));
    m_firstIndex = std::max(0, std::min(wantedRow, highestRow)) * getColumnCount();
    // Fewer rows remain than were built before, so the old offset is dropped. Otherwise m_topEdge
    // stays, which keeps a half-scrolled first row in place.
    if (highestRow < 0)
        m_topEdge = viewTop();
    fillBottom();
}

// A list that was at its end follows the new end; one scrolled into the middle keeps its place.
void RecyclingView::refillFromBottom(int oldLastIndex, float oldBottomEdge) {
    const bool snapToEnd =
        oldLastIndex >= m_itemCount || oldBottomEdge >= -kEdgeTolerance || m_topEdge < viewTop() - kEdgeTolerance;
    m_firstIndex = snapToEnd ? m_itemCount : oldLastIndex + 1;
    m_topEdge = snapToEnd ? 0 : oldBottomEdge;
    fillTop();
}

// After a rebuild the rows may not cover the view (they became lower, or were held past an end). The scroller would
// take that for a short list and leave them where they are.
void RecyclingView::closeGaps() {
    while (m_span < viewTop() && hasItemsBelow())
        appendRow();
    if (m_span >= viewTop())
        return;
    while (m_span < viewTop() && hasItemsAbove())
        prependRow();
    // With viewTop() 300 and rows of 100, two rows left at the end have gained a third above, and
    // the last is set on y 0. If all items together are still too low, the list hangs from the
    // top, or stands on the bottom when it stacks there.
    moveItems(m_span < viewTop() && !isStackBottom() ? viewTop() - m_topEdge : -bottomEdge());
}

// Scrolling

void RecyclingView::followScroller() {
    // Overwriting the scroller's position with that of the items makes the comparison below find
    // no move.
    if (m_scrollLocked)
        m_scroller.setPosition(m_topEdge);
    if (m_dataChanged || m_scroller.getPosition() == m_topEdge)
        return;
    moveItems(m_scroller.getPosition() - m_topEdge);
    // Assigned outright, since adding the delta can miss by a rounding, and the equality test
    // above would then see a move at rest.
    m_topEdge = m_scroller.getPosition();
    // Never ask the adapter for a position that it has lost without saying so.
    if (m_source.getCount() != m_itemCount) {
        resortChildren();
        return;
    }
    // Filling comes first: the gap that a fast scroll opens at one edge would hold up recycling at the other.
    fillTop();
    fillBottom();
    recycleTop();
    recycleBottom();
    syncScroller();
}

void RecyclingView::moveItems(float delta) {
    m_topEdge += delta;
    for (View* item : getChildren())
        item->setRootPositionY(item->getNode()->getPositionY() + delta);
}

// Nothing is recycled while the rows are pulled away from the other edge: they will spring back.
void RecyclingView::recycleTop() {
    if (bottomEdge() > 0)
        return;
    while (!getChildren().empty() && getChildren().front()->getY() > m_viewHeight)
        recycleRow(true);
}

void RecyclingView::recycleBottom() {
    if (m_topEdge < viewTop())
        return;
    while (!getChildren().empty() && getChildren().back()->getY() + getChildren().back()->getHeight() < 0)
        recycleRow(false);
}

void RecyclingView::recycleRow(bool atTop) {
    const auto edgeItem = [&] { return atTop ? getChildren().front() : getChildren().back(); };
    const float pitch = edgeItem()->getHeight() + getRowGap();
    const int columns = getColumnCount();
    // The first row begins at a multiple of the column count, but the last may be partial: with 3
    // columns and last index 19, 19 % 3 + 1 = 2 items go.
    const int items = atTop ? std::min(columns, getLastIndex() - m_firstIndex + 1) : getLastIndex() % columns + 1;
    for (int i = 0; i < items; ++i)
        recycle(edgeItem());
    m_span -= pitch;
    // m_topEdge falls by the same pitch as m_span, so bottomEdge() does not move.
    if (atTop) {
        m_firstIndex += items;
        m_topEdge -= pitch;
    }
}

void RecyclingView::fillTop() {
    while (hasItemsAbove() && m_topEdge <= viewTop())
        prependRow();
}

void RecyclingView::fillBottom() {
    while (hasItemsBelow() && bottomEdge() >= 0)
        appendRow();
}

void RecyclingView::prependRow() {
    // Counts down to the start of a row: from 20 items in 3 columns it builds 19 and 18 and stops.
    // This keeps m_firstIndex a multiple of the column count.
    do {
        View* item = getViewFromAdapter(m_firstIndex - 1);
        attachItem(item, true);
        placeItem(*item, --m_firstIndex, m_topEdge);
    } while (m_firstIndex % getColumnCount() != 0);
    const float pitch = getChildren().front()->getHeight() + getRowGap();
    m_topEdge += pitch;
    m_span += pitch;
}

void RecyclingView::appendRow() {
    // Taken once for the whole row, whose items share this top edge; m_span grows after the last
    // of them.
    const float top = bottomEdge() - getRowGap();
    do {
        View* item = getViewFromAdapter(getLastIndex() + 1);
        attachItem(item, false);
        placeItem(*item, getLastIndex(), top - item->getMeasuredHeight());
    } while (hasItemsBelow() && (getLastIndex() + 1) % getColumnCount() != 0);
    m_span += getChildren().back()->getHeight() + getRowGap();
}

void RecyclingView::placeItem(View& item, int position, float bottom) {
    item.layout(getColumnLeft(position % getColumnCount()), bottom, item.getMeasuredWidth(), item.getMeasuredHeight());
}

// The scroller knows only the existing rows; the bar estimates the rest from the first of them.
void RecyclingView::syncScroller() {
    // With items beyond the existing rows, m_span may be less than the view. The length is then
    // raised to it, because the scroller ignores shorter content.
    m_scroller.setBounds(viewTop(), canScroll() ? std::max(m_span, viewTop()) : m_span);
    m_scroller.setPosition(m_topEdge);

    const float pitch = getChildren().empty() ? 0 : getChildren().front()->getHeight() + getRowGap();
    // Rows above the first existing one count at its pitch: first index 12 in 3 columns at pitch
    // 50 adds 4 * 50 = 200. Truncating the total keeps a length of 300.4 in a view of 300 from
    // showing the bar.
    updateScrollBar(m_topEdge + static_cast<float>(rowsFor(m_firstIndex)) * pitch,
                    std::trunc(static_cast<float>(rowsFor(m_itemCount)) * pitch), m_viewHeight);
}

// Shadows

void RecyclingView::setShowShadows(bool show) {
    m_showShadows = show;
    // Both shadows are made together, so a check of m_topShadow covers the pair. Hiding them later
    // is left to updateShadows.
    if (show && !m_topShadow) {
        m_topShadow = createShadow(*this, kTopShadow);
        m_bottomShadow = createShadow(*this, kBottomShadow);
        layoutShadows();
    }
}

void RecyclingView::updateShadows() {
    if (!m_topShadow)
        return;
    for (View* shadow : {m_topShadow, m_bottomShadow})
        shadow->setVisible(m_showShadows && canScroll(), false);
}

void RecyclingView::layoutShadows() {
    if (!m_topShadow)
        return;
    for (View* shadow : {m_topShadow, m_bottomShadow}) {
        shadow->measure(MeasureMode::Exactly, getWidth(), MeasureMode::Unspecified, getHeight());
        const float height = shadow->getMeasuredHeight();
        shadow->layout(kShadowInset, shadow == m_topShadow ? getHeight() - height : -kShadowInset,
                       std::max(0.0f, getWidth() - kShadowNarrowing * displayScale()), height);
    }
}

// Touches

bool RecyclingView::isInterceptTouchEvent(const TouchEvent& event) {
    return ScrollPanel::isInterceptTouchEvent(event) && canScroll();
}

void RecyclingView::onDragBegan(engine::Point point) {
    m_scroller.stop();
    m_scroller.setPosition(m_topEdge);
    releasePressedItem();
    m_moveSum = 0;
    if (View* item = hasItemClickListener() ? findItemAt(point) : nullptr) {
        m_pressedItem = WeakView(item);
        item->notifyStateChanged(DrawableState::Pressed);
    }
}

void RecyclingView::onDragMoved(engine::Point step) {
    if (!m_pressedItem) {
        m_scroller.scroll(step.y);
        // Not left to the tick: the scroller takes the last existing row for the end, and would brake there.
        followScroller();
        return;
    }
    // Moves do not scroll while an item is pressed. Two steps of (3, 4) add up to 25 + 25 = 50;
    // once the sum exceeds the limit the press is dropped, and the next move scrolls.
    m_moveSum += step.x * step.x + step.y * step.y;
    if (m_moveSum > TouchIntercepter::getInterceptDis())
        releasePressedItem();
}

void RecyclingView::onDragEnded(bool cancelled) {
    ScrollPanel::onDragEnded(cancelled);
    View* item = releasePressedItem();
    // The item is null after a drag that scrolled, and a view recycled since the press is no
    // longer a child. Neither is found, so neither counts as a click.
    const auto child = std::ranges::find(getChildren(), item);
    if (cancelled || child == getChildren().end())
        return;
    // The data may have shrunk since the last tick.
    const int position = m_firstIndex + static_cast<int>(child - getChildren().begin());
    if (position < m_source.getCount() && hasItemClickListener())
        reportItemClick(item, position);
}

View* RecyclingView::findItemAt(engine::Point point) const {
    const auto item = std::ranges::find_if(getChildren(), [point](const View* child) {
        return child->contains(point.x - child->getX(), point.y - child->getY());
    });
    return item == getChildren().end() ? nullptr : *item;
}

View* RecyclingView::releasePressedItem() {
    View* item = std::exchange(m_pressedItem, {}).get();
    if (item)
        item->notifyStateChanged(DrawableState::Normal);
    return item;
}
