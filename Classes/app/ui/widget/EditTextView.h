// A one-line entry field. It shows its text, cut with "..." when long, or a dimmed placeholder while it is empty.
#pragma once

#include "app/ui/widget/LabelView.h"
#include "app/ui/widget/TextEntry.h"

#include <string>
#include <string_view>

class EditTextView : public LabelView, public TextEntry<EditTextView> {
public:
    using InputMode = engine::TextInputMode;

    explicit EditTextView(GameContext* context);
    EditTextView(GameContext* context, const Attributes& attrs);

    // Cut to the maximum length.
    void setText(std::string_view text);
    // Shows the text at once, without a layout and whatever the maximum length, as in a field of that width.
    void updateText(std::string_view text, float width);

    // Also the title of the dialog.
    const std::string& getPlaceholder() const { return m_placeholder; }
    void setPlaceholder(std::string_view placeholder);
    void setInputMode(InputMode mode) { m_inputMode = mode; }

protected:
    bool onTouch(const TouchEvent& event) override;

private:
    void refreshLabel(float wrapWidth) override;
    void colorLabel(engine::Label& label) const override;

    std::string m_placeholder;
    InputMode m_inputMode = InputMode::Any;
};
