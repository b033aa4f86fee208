// Scrolling that always ends on a whole page. Page k sits at position -k * page width.
#pragma once

#include "app/ui/widget/Scroller.h"

class PagerScroller final : public Scroller {
public:
    PagerScroller();

    void scroll(float step) override;
    void fling() override;

    // Aims the current motion at a page; an index out of range aims at the current page.
    void scrollToPage(int page);
    void scrollToNext();
    void scrollToPre();
    // Jumps without motion; an index out of range is ignored.
    void setPageIndex(int page);
    int getPageIndex() const { return m_pageIndex; }

    void setPageCount(int count) { m_pageCount = count; }
    int getPageCount() const { return m_pageCount; }
    void setPageWidth(float width) { m_pageWidth = width; }
    float positionOf(int page) const { return -static_cast<float>(page) * m_pageWidth; }

    // Recomputes the speeds from the display scale.
    void updateParams();

private:
    static constexpr int kNoDrag = -1;

    void onUpdate(float dt) override;
    float advance(float dt);
    void updateIndex();
    void turnTo(int page);
    bool hasPage(int page) const { return 0 <= page && page < m_pageCount; }

    int m_pageCount = 0;
    int m_pageIndex = 0;
    int m_dragStartPage = kNoDrag;
    float m_pageWidth = 0;
    float m_remainingDistance = 0;

    float m_flingThresholdSpeed = 0;
    float m_maxSpeed = 0;
    float m_slowSpeed = 0;
    float m_snapSpeed = 0;
    float m_deceleration = 0;
};
