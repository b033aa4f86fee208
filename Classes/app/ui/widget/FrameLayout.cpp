#include "app/ui/widget/FrameLayout.h"

#include <algorithm>

void FrameLayout::onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) {
    engine::Size extent;
    for (View* child : getChildren()) {
        measureChild(child, width, height);
        const Insets& margin = child->getLayoutParams().margin;
        extent.width = std::max(extent.width, child->getMeasuredWidth() + margin.horizontal());
        extent.height = std::max(extent.height, child->getMeasuredHeight() + margin.vertical());
    }
    setMeasureSize(extent.width, extent.height);
    correctMeasure(widthMode, width, heightMode, height);

    for (View* child : getChildren()) {
        const Insets& margin = child->getLayoutParams().margin;
        child->layout(margin.left, getMeasuredHeight() - margin.top - child->getMeasuredHeight(),
                      child->getMeasuredWidth(), child->getMeasuredHeight());
    }
}
