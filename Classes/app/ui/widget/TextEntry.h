// What EditTextView and EditBox share: a tap opens the platform's text dialog, and its result becomes the text.
#pragma once

#include "app/ui/base/View.h"
#include "app/ui/widget/EditHelper.h"
#include "util/StringUtil.h"

#include <string>
#include <string_view>

template <class Widget>
class TextEntry : public EditHelper::Listener {
public:
    class OnEditListener {
    public:
        virtual ~OnEditListener() = default;
        virtual void onEditModeBegin(Widget* /*entry*/) {}
        virtual void onEditModeEnd(Widget* /*entry*/) {}
        // Just before onEditModeEnd.
        virtual void onTextChanged(Widget* /*entry*/) {}
    };

    void setOnEditListener(OnEditListener* listener) { m_listener = listener; }
    // In characters. It applies to the texts set from now on.
    void setMaxLength(int length) { m_maxLength = length; }
    int getMaxLength() const { return m_maxLength; }

    void onTextCallBack(const char* text) final {
        widget()->setText(text);
        if (notify(&OnEditListener::onTextChanged))
            notify(&OnEditListener::onEditModeEnd);
    }

protected:
    ~TextEntry() = default;

    std::string cutToMaxLength(std::string_view text) const { return StringUtil::subUTF8ByUTF8Size(text, m_maxLength); }

    // True for a release inside the widget, which then opens its dialog.
    bool beginEditing(const TouchEvent& event) {
        return event.motion == TouchEvent::TouchMotion::Up && widget()->contains(event.x, event.y) &&
               notify(&OnEditListener::onEditModeBegin);
    }

private:
    static constexpr int kDefaultMaxLength = 200;

    Widget* widget() { return static_cast<Widget*>(this); }

    // False when the listener has destroyed the widget.
    bool notify(void (OnEditListener::*callback)(Widget*)) {
        const WeakView alive(widget());
        if (m_listener)
            (m_listener->*callback)(widget());
        return static_cast<bool>(alive);
    }

    OnEditListener* m_listener = nullptr;
    int m_maxLength = kDefaultMaxLength;
};
