/*
 * Parses markup into lines, wraps them at the view's width and builds the result. A new text
 * either drops the old lines and asks for a layout, or is wrapped and placed at once. With
 * sentences kept whole, wrapping chooses among the plain lines, lines broken between sentences and
 * evened lines.
 */
#include "app/ui/widget/ColorTextView.h"

#include "app/DisplayManager.h"
#include "app/ui/base/Attributes.h"
#include "app/ui/base/XmlParams.h"

#include <algorithm>
#include <utility>
#include <vector>

ColorTextView::ColorTextView(GameContext* context) : ColorTextView(context, {}) {}

ColorTextView::ColorTextView(GameContext* context, const Attributes& attrs)
    : WrappedTextView(context, attrs, displayScale()),
      m_centerLine(attrs.getFlag(XmlParams::kCenterLine).value_or(false)) {}

void ColorTextView::setText(std::string_view markup, bool relayout) {
    if (!storeText(markup))
        return;
    // Before the first measure there is no width to wrap at, so the text waits for a layout
    // whatever `relayout` says.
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

// As many lines as `lines`, as even as they can be while no word of a sentence is left alone on one: wrapped at the
// narrowest width that keeps their count, or the next wider that strands no word. `lines` where every width does.
std::vector<TextLine> ColorTextView::unstranded(const std::vector<TextLine>& parsed, std::vector<TextLine> lines,
                                                float wrapWidth) const {
    const std::size_t count = lines.size();
    float narrowest = wrapWidth;
    // `high` stays at a width that gives `count` lines, and `low` at 0 or a width that does not:
    // from 300, a failure at 150 leads to 225, until the two are at most 1 apart.
    for (float low = 0, high = wrapWidth; high - low > 1;) {
        const float mid = (low + high) / 2;
        if (wrap(parsed, mid).size() == count) {
            high = narrowest = mid;
        } else {
            low = mid;
        }
    }
    constexpr int kTries = 24;
    // With 180 as the narrowest of 300 the step is 5. The full width is not tried, since `lines`
    // already holds its result.
    const float step = std::max(1.0f, (wrapWidth - narrowest) / kTries);
    for (float width = narrowest; width < wrapWidth; width += step) {
        if (std::vector<TextLine> even = wrap(parsed, width); even.size() == count && !TextLayout::strandsAWord(even)) {
            return even;
        }
    }
    return lines;
}

void ColorTextView::updateText(float wrapWidth) {
    std::vector<TextLine> parsed = TextLayout::parseMarkup(getText());
    std::vector<TextLine> lines = wrap(parsed, wrapWidth);
    if (m_sentencesKeptWhole && lines.size() > 1) {
        // A tie favours whole sentences: 3 lines against 3 are taken, 4 against 3 are not.
        if (std::vector<TextLine> whole = wrap(TextLayout::breakBetweenSentences(parsed), wrapWidth);
            whole.size() <= lines.size()) {
            lines = std::move(whole);
        } else if (TextLayout::strandsAWord(lines)) {
            lines = unstranded(parsed, std::move(lines), wrapWidth);
        }
    }
    buildLines(std::move(lines), getWrapSize());
}
