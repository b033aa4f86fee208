// What VerticalList and GridView share: rows of items from an adapter, of which only those in view exist. Items that
// scroll out are handed back to the adapter for those that scroll in. The children are the existing items, in order.
//
// A new measure starts again from the first item; ListAdapter::notifyDataChanged keeps the offset.
#pragma once

#include "app/ui/widget/ItemSource.h"
#include "app/ui/widget/ListAdapter.h"
#include "app/ui/widget/ScrollPanel.h"

#include <optional>
#include <vector>

class RecyclingView : public ScrollPanel, public ListAdapter::DatasetObserver {
public:
    ListAdapter* getAdapter() const { return m_source.getAdapter(); }
    void setAdapter(engine::RefPtr<ListAdapter> adapter);

    // Both only mark the view; the items are rebuilt at its next tick.
    void notifyDataChanged() override;
    void notifyDataClean() override;
    // The next rebuild after a data change starts with the row that holds this position.
    void setJumpIndex(int position);

    // Shades the top and bottom edges while there is something to scroll.
    void setShowShadows(bool show);
    // While locked, the items do not follow the finger.
    void setScrollLocked(bool locked) { m_scrollLocked = locked; }

    // The positions of the first and last items that exist.
    int getFirstIndex() const { return m_firstIndex; }
    int getLastIndex() const { return m_firstIndex + static_cast<int>(getChildren().size()) - 1; }
    // Null for a position that is out of view.
    View* getItemAt(int position) const;
    // Whether a tap on a row is reported to someone.
    virtual bool hasItemClickListener() const = 0;

    void doUpdate(float dt) override;

protected:
    RecyclingView(GameContext* context, const Attributes& attrs);

    void onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) override;
    void onLayout(float x, float y, float width, float height) override;
    bool isInterceptTouchEvent(const TouchEvent& event) override;
    void onDragBegan(engine::Point point) override;
    void onDragMoved(engine::Point step) override;
    void onDragEnded(bool cancelled) override;

    // The shape of the rows

    // Called before rows are built for a non-empty adapter, with the width that the view was offered.
    virtual void prepareRows(float /*width*/) {}
    virtual void measureView(View& item) = 0;
    virtual int getColumnCount() const { return 1; }
    virtual float getColumnLeft(int /*column*/) const { return 0; }
    // The room above each row, and above the first row's gap.
    virtual float getRowGap() const { return 0; }
    virtual float getTopInset() const { return 0; }
    virtual float getRowWidth() const = 0;
    virtual bool isStackBottom() const { return false; }

    virtual void reportItemClick(View* item, int position) = 0;

    // A measured view for the position, not yet a child. One that is not needed after all is recycled.
    View* getViewFromAdapter(int position);
    void recycle(View* item);

private:
    float viewTop() const { return m_viewHeight - getTopInset(); }
    float bottomEdge() const { return m_topEdge - m_span; }
    bool hasItemsAbove() const { return m_firstIndex > 0; }
    bool hasItemsBelow() const { return getLastIndex() + 1 < m_itemCount; }
    bool canScroll() const { return m_span >= viewTop() || hasItemsAbove() || hasItemsBelow(); }
    int rowsFor(int items) const { return (items + getColumnCount() - 1) / getColumnCount(); }

    void clearChildren();
    void readCount();
    void fillItems();
    void resortChildren();
    void refillFromTop(int oldVisibleCount);
    void refillFromBottom(int oldLastIndex, float oldBottomEdge);
    void closeGaps();

    void followScroller();
    void moveItems(float delta);
    void recycleTop();
    void recycleBottom();
    void recycleRow(bool atTop);
    void fillTop();
    void fillBottom();
    void prependRow();
    void appendRow();
    void placeItem(View& item, int position, float bottom);

    void syncScroller();
    void updateShadows();
    void layoutShadows();
    View* findItemAt(engine::Point point) const;
    View* releasePressedItem();

    ItemSource m_source;
    std::vector<View*> m_recycled;
    int m_itemCount = 0;
    int m_firstIndex = 0;
    std::optional<int> m_jumpIndex;

    float m_offeredWidth = 0;
    float m_viewHeight = 0;
    // The top of the first existing row, which is also the scroller's position, and the height of all existing rows.
    // Both include the gap above each row.
    float m_topEdge = 0;
    float m_span = 0;

    WeakView m_pressedItem;
    float m_moveSum = 0; // of the squared steps since the press

    View* m_topShadow = nullptr;
    View* m_bottomShadow = nullptr;
    bool m_showShadows = false;
    bool m_scrollLocked = false;
    bool m_dataChanged = false;
    bool m_dataCleaned = false;
};
