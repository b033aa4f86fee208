// The conversation with one player, whom LogicChat names before the window opens.
#pragma once

#include "game/chat/ChatInput.h"
#include "game/common/GameWindow.h"
#include "game/common/ModuleResInfo.h"

class GamePrivateChat : public GameWindow {
public:
    enum ViewId { kEmotion = 1, kLink, kSend, kClose, kField, kList, kName, kSignature, kLevel, kAddFriend, kPortrait };

    GamePrivateChat();

    void onClose() override;

private:
    void showPartner();

    ChatInput m_input;
    ModuleResInfo m_currencyBar{root()};
};
