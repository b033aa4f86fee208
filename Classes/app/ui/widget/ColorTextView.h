// Text in several colours that wraps at the view's width, when that is exact. TextLayout.h describes the markup.
#pragma once

#include "app/ui/widget/WrappedTextView.h"

#include <string_view>
#include <vector>

class ColorTextView : public WrappedTextView {
public:
    explicit ColorTextView(GameContext* context);
    ColorTextView(GameContext* context, const Attributes& attrs);

    // Without `relayout` the lines change at once, wrapped at the current width, and the view keeps its size.
    void setText(std::string_view markup, bool relayout = true);

    bool isCenterLine() const override { return m_centerLine; }
    void setCenterLine(bool center);
    // A text that has to wrap then keeps its sentences whole on their lines, where that takes no more lines: a call to
    // act is not cut in two. Where it would take more, the lines are evened out so that no word of a sentence is left
    // alone on one.
    void setSentencesKeptWhole(bool whole);

private:
    void updateText(float wrapWidth) override;
    std::vector<TextLine> unstranded(const std::vector<TextLine>& parsed, std::vector<TextLine> lines,
                                     float wrapWidth) const;

    bool m_centerLine;
    bool m_sentencesKeptWhole = false;
};
