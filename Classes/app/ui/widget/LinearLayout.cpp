/*
 * Measures the visible children one after another and places them in the same pass. onMeasure sums
 * the weights, measures the children, corrects its own size and only then lays out, because the
 * layout works from the final measured size. Measuring and layout get the same weight sum and so
 * agree on the mode: with a positive sum each child gets a share of the length, otherwise it keeps
 * its own length plus its margins. Invisible children are skipped in every step and leave no gap.
 */
#include "app/ui/widget/LinearLayout.h"

#include "app/ui/base/Attributes.h"
#include "app/ui/base/XmlParams.h"

#include <algorithm>

namespace {

constexpr AttributeChoice<LinearLayout::Orientation> kOrientations[] = {
    {"horizontal", LinearLayout::Orientation::Horizontal},
    {"vertical", LinearLayout::Orientation::Vertical},
};

float shareOf(const View& child, float length, int weightSum) {
    // With weights 1 and 3 and a length of 400, the shares are 100 and 300, and a child of weight
    // 0 beside them gets 0. The sum is the divisor, so callers come here only when it is positive.
    return length * static_cast<float>(child.getLayoutParams().weight) / static_cast<float>(weightSum);
}

} // namespace

LinearLayout::LinearLayout(GameContext* context, const Attributes& attrs)
    : ViewGroup(context, attrs),
      m_orientation(attrs.getChoice(XmlParams::kOrientation, kOrientations).value_or(Orientation::Vertical)) {}

void LinearLayout::setOrientation(Orientation orientation) {
    m_orientation = orientation;
    requestLayout();
}

void LinearLayout::onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) {
    const int weightSum = sumWeights();
    if (m_orientation == Orientation::Vertical) {
        measureColumn(width, height, weightSum);
        // This has to stand between the two steps: layoutColumn starts from the measured height
        // and, with weights, shares it out.
        correctMeasure(widthMode, width, heightMode, height);
        layoutColumn(weightSum);
    } else if (m_orientation == Orientation::Horizontal) {
        measureRow(width, height, weightSum);
        correctMeasure(widthMode, width, heightMode, height);
        layoutRow(weightSum);
    }
}

int LinearLayout::sumWeights() const {
    int sum = 0;
    for (const View* child : getChildren()) {
        if (child->isVisible())
            sum += child->getLayoutParams().weight;
    }
    return sum;
}

void LinearLayout::measureColumn(float width, float height, int weightSum) {
    float widest = 0;
    float used = 0;
    for (View* child : getChildren()) {
        if (!child->isVisible())
            continue;
        const LayoutParams& params = child->getLayoutParams();
        const Offer across = measureChildWidthParams(params, width);
        // Without weights, each child is measured against what the earlier ones left over: in a
        // height of 300, after children that used 120 with their margins, the next one has 180.
        // The order of the children therefore matters.
        const Offer along = weightSum > 0 ? Offer{MeasureMode::Exactly, shareOf(*child, height, weightSum)}
                                          : measureChildHeightParams(params, height - used);
        child->measure(across.mode, across.size, along.mode, along.size);
        used += child->getMeasuredHeight() + params.margin.vertical();
        widest = std::max(widest, child->getMeasuredWidth() + params.margin.horizontal());
    }
    // A weighted column claims the whole offered height, whatever its children measured. With no
    // visible child the sum is 0, and the size asked for is 0 by 0.
    setMeasureSize(widest, weightSum > 0 ? height : used);
}

void LinearLayout::measureRow(float width, float height, int weightSum) {
    float tallest = 0;
    float used = 0;
    for (View* child : getChildren()) {
        if (!child->isVisible())
            continue;
        const LayoutParams& params = child->getLayoutParams();
        // The same rule as in measureColumn with the axes swapped: the width is shared or used up,
        // and the height is offered in full to each child.
        const Offer along = weightSum > 0 ? Offer{MeasureMode::Exactly, shareOf(*child, width, weightSum)}
                                          : measureChildWidthParams(params, width - used);
        const Offer across = measureChildHeightParams(params, height);
        child->measure(along.mode, along.size, across.mode, across.size);
        used += child->getMeasuredWidth() + params.margin.horizontal();
        tallest = std::max(tallest, child->getMeasuredHeight() + params.margin.vertical());
    }
    setMeasureSize(weightSum > 0 ? width : used, tallest);
}

void LinearLayout::layoutColumn(int weightSum) {
    const bool weighted = weightSum > 0;
    // The y axis points up, so the column starts at the measured height and works down.
    float top = getMeasuredHeight();
    for (View* child : getChildren()) {
        if (!child->isVisible())
            continue;
        const Insets& margin = child->getLayoutParams().margin;
        // The share is taken again from the corrected height, which need not be the height that
        // the children were measured with.
        const float height = weighted ? shareOf(*child, getMeasuredHeight(), weightSum) : child->getMeasuredHeight();
        // Without weights, in a box 300 high, a child 50 high with margins of 10 above and 5 below
        // gets its bottom edge at 240, and the next one starts from 235. With weights the shares
        // alone fill the height, so margins along the column are left out, while the left margin
        // still counts.
        top -= height + (weighted ? 0 : margin.top);
        child->layout(margin.left, top, child->getMeasuredWidth(), height);
        top -= weighted ? 0 : margin.bottom;
    }
}

void LinearLayout::layoutRow(int weightSum) {
    const bool weighted = weightSum > 0;
    float left = 0;
    for (View* child : getChildren()) {
        if (!child->isVisible())
            continue;
        const Insets& margin = child->getLayoutParams().margin;
        const float width = weighted ? shareOf(*child, getMeasuredWidth(), weightSum) : child->getMeasuredWidth();
        const float height = child->getMeasuredHeight();
        left += weighted ? 0 : margin.left;
        // The child is placed by its bottom edge: in a row 100 high, a child 30 high with a top
        // margin of 10 sits at y = 60.
        child->layout(left, getMeasuredHeight() - margin.top - height, width, height);
        left += width + (weighted ? 0 : margin.right);
    }
}
