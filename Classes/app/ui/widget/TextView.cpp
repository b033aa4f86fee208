/*
 * Shows a text through the label that LabelView keeps, by one of two routes. The usual one stores
 * the text and requests a layout; the other rebuilds the label at once and adjusts the view where
 * it stands. The second needs a view that has been measured, and falls back to the first
 * otherwise.
 */
#include "app/ui/widget/TextView.h"

#include "app/ui/base/Attributes.h"
#include "app/ui/base/XmlParams.h"
#include "util/StringUtil.h"

#include <string>
#include <vector>

namespace {

// Every piece gets a line break after it, the last one too.
std::string withLineBreaks(std::string_view text) {
    // "A{br}B" becomes "A\nB\n".
    std::vector<std::string> pieces;
    StringUtil::split(text, TextLayout::kLineBreakMark, pieces);
    if (pieces.empty())
        return std::string(text);
    std::string result;
    for (const std::string& piece : pieces)
        result.append(piece).push_back('\n');
    return result;
}

} // namespace

TextView::TextView(GameContext* context) : TextView(context, {}) {}

TextView::TextView(GameContext* context, const Attributes& attrs) : LabelView(context, attrs, TextAlign::Center) {
    if (const std::string* text = attrs.find(XmlParams::kText))
        setText(*text);
}

void TextView::setText(std::string_view text) {
    if (storeText(withLineBreaks(text)))
        requestLayout(true);
}

void TextView::setText(std::string_view text, bool relayout) {
    if (relayout || !isMeasured()) {
        setText(text);
        return;
    }
    if (storeText(text))
        buildLabel(getText());
    // Runs even when the text is unchanged. The label has to be rebuilt first, because the fitting
    // reads its extent.
    if (getBackground())
        fitBackgroundToLabel();
    else
        updateTextPosition();
}

void TextView::refreshLabel(float /*wrapWidth*/) {
    buildLabel(getText());
}

void TextView::fitBackgroundToLabel() {
    engine::Size size(getWidth(), getHeight());
    if (getLayoutParams().width == LayoutParams::kWrapContent)
        size.width = getLabelExtent().width + getPadding().horizontal();
    if (getLayoutParams().height == LayoutParams::kWrapContent)
        size.height = getLabelExtent().height + getPadding().vertical();
    setMeasureSize(size.width, size.height);
    // The node's position serves as the centre: at x = 100, growing from 40 to 60 wide moves the
    // left edge from 80 to 70.
    const engine::Point corner = getNode()->getPosition() - size.center();
    layout(corner.x, corner.y, size.width, size.height);
}
