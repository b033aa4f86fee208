// An entry field of several lines in one colour. Its text wraps at the view's width, when that is exact.
#pragma once

#include "app/ui/widget/TextEntry.h"
#include "app/ui/widget/WrappedTextView.h"

#include <string>
#include <string_view>

class EditBox : public WrappedTextView, public TextEntry<EditBox> {
public:
    explicit EditBox(GameContext* context);
    EditBox(GameContext* context, const Attributes& attrs);

    // Cut to the maximum length.
    void setText(std::string_view text);
    void setDialogTitle(std::string_view title) { m_dialogTitle = title; }

protected:
    bool onTouch(const TouchEvent& event) override;

private:
    void updateText(float wrapWidth) override;

    std::string m_dialogTitle;
    engine::Color3B m_textColor = engine::kWhite;
};
