// The mail window's writing sheet. A recipient who is known only by name is looked up before the mail goes out.
#pragma once

#include "app/ui/widget/EditBox.h"
#include "app/ui/widget/EditTextView.h"
#include "game/common/PlayerSearch.h"
#include "game/common/Scope.h"
#include "game/common/Views.h"
#include "logic/logicProp/PropCommon.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct MailItem;

class MailComposer : private Views,
                     private Scope,
                     private EditTextView::OnEditListener,
                     private EditBox::OnEditListener {
public:
    enum ViewId {
        kRecipient = 302,
        kTitle = 304,
        kPickFriend = 305,
        kText = 308,
        kPropIcon = 309,
        kPropLabel = 311,
        kPrice = 312,
        kPriceCover = 313,
        kCount = 315,
        kCountCover = 316,
        kPriceTenth = 317,
        kSend = 318,
    };

    explicit MailComposer(Views window);

    void setRecipient(std::string_view name, std::uint64_t roleId);
    void showRecipient() const;
    void replyTo(const MailItem& mail);
    void attach(const PropCommon& prop);
    // Lets the next send through, whatever has become of the last.
    void stopWaiting() { m_state = State::Writing; }

private:
    enum class State { Writing, Searching, Sending };

    // The body box needs nothing when its dialog opens.
    using EditBox::OnEditListener::onEditModeBegin;
    void onEditModeBegin(EditTextView* field) override;
    void onEditModeEnd(EditTextView* field) override;
    void onEditModeEnd(EditBox* box) override;
    void onAmountEdited();
    int numberIn(int id) const;

    bool checkTexts() const;
    bool checkAttachment() const;
    void send();
    void onPlayerFound(std::string_view name, std::uint64_t roleId);
    void onSent();

    std::string m_recipientName;
    std::uint64_t m_recipientId = 0; // 0 until it is known
    std::optional<PropCommon> m_attachment;
    std::string m_textBeforeEdit;
    State m_state = State::Writing;
    PlayerSearch m_search;
};
