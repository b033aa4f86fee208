/*
 * Supplies what RecyclingView asks of a single-column list: how an item is measured, how wide the
 * column is, which end it fills from and who hears of clicks.
 */
#include "app/ui/widget/VerticalList.h"

#include "app/ui/base/Attributes.h"
#include "app/ui/base/XmlParams.h"

#include <algorithm>

VerticalList::VerticalList(GameContext* context) : VerticalList(context, {}) {}

VerticalList::VerticalList(GameContext* context, const Attributes& attrs)
    : RecyclingView(context, attrs), m_stackBottom(attrs.getFlag(XmlParams::kStackBottom).value_or(false)) {}

void VerticalList::measureView(View& item) {
    // The margins of an item play no part.
    const LayoutParams params{.width = item.getLayoutParams().width, .height = item.getLayoutParams().height};
    // The offers derive from the list's own measured size, so that has to be set before items are
    // measured.
    const Offer width = measureChildWidthParams(params, getMeasuredWidth());
    const Offer height = measureChildHeightParams(params, getMeasuredHeight());
    item.measure(width.mode, width.size, height.mode, height.size);
}

// Covers only the items that are children now, by their last measurement; without children it is
// 0.
float VerticalList::getRowWidth() const {
    float widest = 0;
    for (const View* item : getChildren())
        widest = std::max(widest, item->getMeasuredWidth());
    return widest;
}
