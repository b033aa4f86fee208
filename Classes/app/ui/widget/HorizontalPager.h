// A row of pages to swipe through, each centred in a slot as wide as the pager. All pages are built at once, anew at
// every measure and data change, and never from a convert view.
#pragma once

#include "app/ui/widget/DraggableGroup.h"
#include "app/ui/widget/ItemSource.h"
#include "app/ui/widget/ListAdapter.h"
#include "app/ui/widget/PagerScroller.h"

#include <optional>

class HorizontalPager : public DraggableGroup, public ListAdapter::DatasetObserver {
public:
    class ScrollListener {
    public:
        virtual ~ScrollListener() = default;
        virtual void onScrollStart(HorizontalPager* /*pager*/) {}
        virtual void onScrollEnd(HorizontalPager* /*pager*/) {}
        // `delta` is how far the pages have moved to the right.
        virtual void onScrolling(HorizontalPager* /*pager*/, float /*delta*/) {}
    };

    explicit HorizontalPager(GameContext* context);
    HorizontalPager(GameContext* context, const Attributes& attrs);

    ListAdapter* getAdapter() const { return m_source.getAdapter(); }
    void setAdapter(engine::RefPtr<ListAdapter> adapter);
    void setScrollListener(ScrollListener* listener) { m_listener = listener; }
    // For turning pages with motion: scrollToNext and scrollToPre.
    PagerScroller& getScroller() { return m_scroller; }

    int getPageCount() const { return m_scroller.getPageCount(); }
    int getPageIndex() const { return m_scroller.getPageIndex(); }
    // Jumps without motion; an index out of range is ignored.
    void setPageIndex(int index);

    // Unlike a list, a pager rebuilds at once.
    void notifyDataChanged() override;
    void notifyDataClean() override;

    void doUpdate(float dt) override;

protected:
    void onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) override;
    void onLayout(float x, float y, float width, float height) override;
    void onDragBegan(engine::Point point) override;
    void onDragMoved(engine::Point step) override;
    void onDragEnded(bool cancelled) override;

private:
    void initChildren();
    void settleOnPage();
    void reportStartOrEnd();
    void followScroller();
    void setChildrenX(float position);

    PagerScroller m_scroller;
    ItemSource m_source;
    ScrollListener* m_listener = nullptr;
    engine::Size m_pageSize;
    // Unknown after a layout, so that its jump is not reported as scrolling.
    std::optional<float> m_lastPosition;
    bool m_touchBegan = false;
    bool m_scrolling = false;
};
