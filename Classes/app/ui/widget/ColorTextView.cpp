#include "app/ui/widget/ColorTextView.h"

#include "app/DisplayManager.h"
#include "app/ui/base/Attributes.h"
#include "app/ui/base/XmlParams.h"

#include <utility>
#include <vector>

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

void ColorTextView::setSentencesKeptWhole(bool whole) {
    m_sentencesKeptWhole = whole;
    if (isMeasured()) {
        updateText(getWidth());
        placeLines();
    }
}

void ColorTextView::updateText(float wrapWidth) {
    std::vector<TextLine> parsed = TextLayout::parseMarkup(getText());
    std::vector<TextLine> lines = wrap(parsed, wrapWidth);
    if (m_sentencesKeptWhole && lines.size() > 1) {
        if (std::vector<TextLine> whole = wrap(TextLayout::breakBetweenSentences(parsed), wrapWidth);
            whole.size() <= lines.size()) {
            lines = std::move(whole);
        }
    }
    buildLines(std::move(lines), getWrapSize());
}
