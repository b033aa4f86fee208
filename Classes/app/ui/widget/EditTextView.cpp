#include "app/ui/widget/EditTextView.h"

#include "app/ui/base/Attributes.h"
#include "app/ui/base/XmlParams.h"

#include <cstdint>
#include <vector>

namespace {

// Of the field's width. The text is measured before the label's own scale, and the ellipsis needs room too.
constexpr float kShownFraction = 0.7f;
constexpr const char* kEllipsis = "...";
constexpr std::uint8_t kPlaceholderOpacity = 128;

} // namespace

EditTextView::EditTextView(GameContext* context) : EditTextView(context, {}) {}

EditTextView::EditTextView(GameContext* context, const Attributes& attrs) : LabelView(context, attrs, TextAlign::Left) {
    setTouchable(true);
    if (const std::string* text = attrs.find(XmlParams::kText))
        setText(*text);
    if (const std::string* placeholder = attrs.find(XmlParams::kPlaceholder))
        setPlaceholder(*placeholder);
}

void EditTextView::setText(std::string_view text) {
    if (text != getText() && storeText(cutToMaxLength(text)))
        requestLayout(true);
}

void EditTextView::updateText(std::string_view text, float width) {
    if (!storeText(text))
        return;
    refreshLabel(width);
    updateTextPosition();
}

void EditTextView::setPlaceholder(std::string_view placeholder) {
    m_placeholder = placeholder;
    requestLayout(true);
}

bool EditTextView::onTouch(const TouchEvent& event) {
    if (beginEditing(event))
        EditHelper::getInstance()->openDialog(this, m_placeholder, getText(), m_inputMode);
    return true;
}

void EditTextView::refreshLabel(float wrapWidth) {
    if (getText().empty()) {
        buildLabel(m_placeholder);
    } else {
        const std::vector<TextLine> lines = wrap({TextLine{{getText()}}}, wrapWidth * kShownFraction);
        buildLabel(lines.size() > 1 ? lines.front().front().text + kEllipsis : getText());
    }
    const bool placeholderShown = getText().empty() && !m_placeholder.empty();
    getLabel()->setOpacity(placeholderShown ? kPlaceholderOpacity : engine::kOpaque);
}

// A tint would colour the shadow and the stroke too, so with those the letters get the colour, once.
void EditTextView::colorLabel(engine::Label& label) const {
    if (!hasEffects())
        LabelView::colorLabel(label);
    else if (!label.getParent())
        label.setTextColor(engine::Color4B::from(getFontColor()));
}
