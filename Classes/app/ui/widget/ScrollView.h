// Scrolls its one child, which is as long as it likes along the scrolling axis.
// The position is the view's own length at the start, and grows to the content's length at the end.
#pragma once

#include "app/ui/widget/ScrollPanel.h"

class ScrollView : public ScrollPanel {
public:
    using Direction = ScrollSideBar::Orientation;

    explicit ScrollView(GameContext* context);
    ScrollView(GameContext* context, const Attributes& attrs);

    float getScrollPosition() const { return m_scroller.getPosition(); }
    // Moves the content at once; from beyond an end it then springs back.
    void setScrollPosition(float position);
    // Scrolls the least that shows the content from `start` to `end` whole, or from `start` on when it is longer than
    // the view. Both are measured from the content's start.
    void scrollToShow(float start, float end);
    // Lays the changed content out now and keeps the position, which a layout would otherwise reset.
    void notifyContentChanged();

    void doUpdate(float dt) override;

protected:
    void onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) override;
    void onLayout(float x, float y, float width, float height) override;
    void onDragBegan(engine::Point point) override;
    void onDragMoved(engine::Point step) override;

private:
    bool isHorizontal() const { return m_direction == Direction::Horizontal; }
    View* getContent() const { return getChildren().empty() ? nullptr : getChildren().front(); }
    float getContentLength() const;
    void measureContent(float width, float height);
    void placeContent();

    Direction m_direction;
    float m_placedPosition = 0;
    bool m_rewindAtLayout = true;
};
