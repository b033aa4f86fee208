#include "app/ui/widget/GravityLayout.h"

#include <array>
#include <cstddef>

namespace {

// The gravity codes count column by column from the left, and upwards within a column.
constexpr std::size_t kAnchorsPerAxis = 3;

void place(View& child, engine::Size room) {
    const LayoutParams& params = child.getLayoutParams();
    if (params.gravity < Gravity::LeftBottom || params.gravity > Gravity::RightTop)
        return;
    const auto anchor = static_cast<std::size_t>(params.gravity) - static_cast<std::size_t>(Gravity::LeftBottom);
    const float freeWidth = room.width - child.getMeasuredWidth();
    const float freeHeight = room.height - child.getMeasuredHeight();
    const Insets& margin = params.margin;
    const std::array columns{margin.left, freeWidth / 2, freeWidth - margin.right};
    const std::array rows{margin.bottom, freeHeight / 2 - margin.top, freeHeight - margin.top};
    child.layout(columns[anchor / kAnchorsPerAxis], rows[anchor % kAnchorsPerAxis], child.getMeasuredWidth(),
                 child.getMeasuredHeight());
}

} // namespace

void GravityLayout::onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) {
    ViewGroup::onMeasure(widthMode, width, heightMode, height);
    const engine::Size room(getMeasuredWidth(), getMeasuredHeight());
    for (View* child : getChildren()) {
        measureChild(child, room.width, room.height);
        place(*child, room);
    }
    correctMeasure(widthMode, room.width, heightMode, room.height);
}
