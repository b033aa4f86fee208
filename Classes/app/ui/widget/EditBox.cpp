#include "app/ui/widget/EditBox.h"

#include "app/ui/base/Attributes.h"
#include "app/ui/base/XmlParams.h"

namespace {

// Unlike that of the other text widgets, the default font size does not follow the display.
constexpr float kDefaultSizeScale = 1.0f;

} // namespace

EditBox::EditBox(GameContext* context) : EditBox(context, {}) {}

EditBox::EditBox(GameContext* context, const Attributes& attrs) : WrappedTextView(context, attrs, kDefaultSizeScale) {
    setTouchable(true);
    if (const std::string* color = attrs.find(XmlParams::kColor))
        m_textColor = TextLayout::parseColor(*color);
}

void EditBox::setText(std::string_view text) {
    if (text == getText() || !storeText(cutToMaxLength(text)))
        return;
    removeLines();
    requestLayout(true);
}

bool EditBox::onTouch(const TouchEvent& event) {
    if (beginEditing(event))
        EditHelper::getInstance()->openDialog(this, m_dialogTitle, getText(), engine::TextInputMode::Any);
    return true;
}

void EditBox::updateText(float wrapWidth) {
    buildLines(wrap({TextLine{{getText(), m_textColor}}}, wrapWidth), getLabelSize());
}
