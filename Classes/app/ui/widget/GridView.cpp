#include "app/ui/widget/GridView.h"

#include "app/ui/base/Attributes.h"
#include "app/ui/base/XmlParams.h"
#include "util/StringUtil.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::string_view kAutoColumnsWord = "auto";
constexpr int kAutoColumns = -1;

std::optional<int> readColumnCount(const Attributes& attrs) {
    const std::string* text = attrs.find(XmlParams::kColumnNum);
    const int count = text && *text != kAutoColumnsWord ? StringUtil::toInt(*text) : kAutoColumns;
    // A layout's count of 0 or less would lay out no column at all and leave its cells nowhere.
    return count == kAutoColumns ? std::nullopt : std::optional(std::max(1, count));
}

std::optional<float> readCellLength(const Attributes& attrs, std::string_view name) {
    const std::optional<float> length = attrs.getScaledFloat(name);
    return length > 0.0f ? length : std::nullopt;
}

} // namespace

GridView::GridView(GameContext* context) : GridView(context, {}) {}

GridView::GridView(GameContext* context, const Attributes& attrs)
    : RecyclingView(context, attrs), m_columnCount(readColumnCount(attrs)),
      m_itemWidth(readCellLength(attrs, XmlParams::kItemWidth)),
      m_itemHeight(readCellLength(attrs, XmlParams::kItemHeight)),
      m_rowGap(attrs.getScaledFloat(XmlParams::kRowInter).value_or(0)),
      m_columnGap(attrs.getScaledFloat(XmlParams::kColumnInter).value_or(0)) {}

void GridView::prepareRows(float width) {
    if (!m_itemWidth || !m_itemHeight) {
        View* first = getViewFromAdapter(0);
        m_itemWidth = first->getMeasuredWidth();
        m_itemHeight = first->getMeasuredHeight();
        recycle(first);
    }
    if (!m_columnCount) {
        // A cell and the gap after it must end short of the width, which can leave out a last cell that would fit.
        const float pitches = getColumnPitch() > 0 ? (width - getPadding().left) / getColumnPitch() : 0;
        m_columnCount = std::max(1, static_cast<int>(std::ceil(pitches)) - 1);
    }
}

void GridView::measureView(View& item) {
    item.measure(
        m_itemWidth ? MeasureMode::Exactly : MeasureMode::Unspecified, m_itemWidth.value_or(getMeasuredWidth()),
        m_itemHeight ? MeasureMode::Exactly : MeasureMode::Unspecified, m_itemHeight.value_or(getMeasuredHeight()));
}

float GridView::getColumnLeft(int column) const {
    return getPadding().left + static_cast<float>(column) * getColumnPitch();
}
