#include "app/ui/widget/ColorTextView.h"

#include "app/DisplayManager.h"
#include "app/ui/base/Attributes.h"
#include "app/ui/base/XmlParams.h"

ColorTextView::ColorTextView(GameContext* context) : ColorTextView(context, {}) {}

ColorTextView::ColorTextView(GameContext* context, const Attributes& attrs)
    : WrappedTextView(context, attrs, displayScale()),
      m_centerLine(attrs.getFlag(XmlParams::kCenterLine).value_or(false)) {}

void ColorTextView::setText(std::string_view markup, bool relayout) {
    if (!storeText(markup))
        return;
    if (relayout || !isMeasured()) {
        removeLines();
        requestLayout(true);
    } else {
        updateText(getWidth());
        placeLines();
    }
}

void ColorTextView::setCenterLine(bool center) {
    m_centerLine = center;
    placeLines();
}

void ColorTextView::updateText(float wrapWidth) {
    buildLines(wrap(TextLayout::parseMarkup(getText()), wrapWidth), getWrapSize());
}
