// The thumb that a list, grid or scroll view shows along its edge. Its owner lays it out and gives it the lengths.
#pragma once

#include "app/ui/base/View.h"

class ScrollSideBar : public View {
public:
    enum class Orientation { Horizontal = 1, Vertical = 2 };

    explicit ScrollSideBar(GameContext* context) : View(context) {}

    // Null is ignored.
    void setBarDrawable(Drawable* thumb);
    void setOrientation(Orientation orientation) { m_orientation = orientation; }
    // `position` runs from the viewport length (the start) to the content length (the end).
    void setLengths(float position, float contentLength, float viewportLength);

    using View::update;
    // Places and sizes the thumb.
    void update();

protected:
    void onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) override;

private:
    float effectiveLength() const;

    float m_position = 0;
    float m_contentLength = 0;
    float m_viewportLength = 0;
    Drawable* m_thumb = nullptr;
    Orientation m_orientation = Orientation::Vertical;
};
