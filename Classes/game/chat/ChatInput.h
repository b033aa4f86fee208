// The input row of the chat windows: a field, with buttons that add a prop link or an emotion to it.
#pragma once

#include "app/ui/widget/EditTextView.h"
#include "game/chat/ChatBuilder.h"
#include "game/common/Scope.h"
#include "game/common/Views.h"

#include <optional>

struct AdjunctEventArgs;

class ChatInput : private Views, private Scope, private EditTextView::OnEditListener {
public:
    struct Ids {
        int field;
        int linkButton;
        int emotionButton;
    };

    // The limit counts characters while typing, and bytes when sending.
    ChatInput(Views window, Ids ids, int limit);

    // Sends the line and empties the field, or says why not.
    void send(ChatChannel channel);
    // Opens the linked prop's card.
    static void showItemLayout(const ChatLink& link);

private:
    void chooseProp() const;
    void onAdjunctChoosed(const AdjunctEventArgs& event);
    void onEmotionChoosed(const EmotionEventArgs& event);
    void onEditModeEnd(EditTextView* field) override;
    std::optional<std::string> findObjection(ChatChannel channel) const;
    void showLine() const { setText(m_field, m_line.toTextMsg()); }

    int m_field;
    int m_limit;
    ChatBuilder m_line;
};
