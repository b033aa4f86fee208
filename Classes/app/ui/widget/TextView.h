// A caption, value or title in one colour. It breaks lines only at "{br}"; ColorTextView wraps.
#pragma once

#include "app/ui/widget/LabelView.h"

#include <string_view>

class TextView : public LabelView {
public:
    explicit TextView(GameContext* context);
    TextView(GameContext* context, const Attributes& attrs);

    // A new text has the whole tree measured again.
    void setText(std::string_view text);
    // Without `relayout` the text changes at once and in place, and "{br}" is not understood. A wrap_content view with
    // a background then grows or shrinks about its centre.
    void setText(std::string_view text, bool relayout);

private:
    void refreshLabel(float wrapWidth) override;
    void fitBackgroundToLabel();
};
