// The chat window: the five public channels, and a line to write in.
#pragma once

#include "game/chat/ChatInput.h"
#include "game/common/GameWindow.h"
#include "game/common/ModuleResInfo.h"
#include "game/common/PlayerSearch.h"
#include "logic/logicProp/LogicProp.h"

// Holds a chat window's state between events: the tab in use, starting at kWorld, the input row,
// and a clicked line kept together with its sender.
class GameChat : public GameWindow {
public:
    // The two enums share no value: 1 to 3, 11 and 12 here, 4 to 10 in ViewId.
    enum ChatViewType { kWorld = 1, kGuild = 2, kSystem = 3, kCity = 11, kTeam = 12 };
    enum ViewId { kClose = 4, kLink = 5, kSend = 6, kEmotion = 7, kField = 8, kList = 9, kInputRow = 10 };

    GameChat();

private:
    const std::vector<LogicChat::EventPublicMsg>& lines() const;
    void selectTab(ChatViewType tab);
    void send();
    void offerTrumpet();
    void onItemClick(int position);
    void onShowItem() const;
    void onChatWith();

    ChatViewType m_tab = kWorld;
    ChatInput m_input;
    ChatBuilder m_clickedLine;
    std::string m_clickedSender;
    PlayerSearch m_search;
    ModuleResInfo m_currencyBar{root()};
    GainEffectScope m_gainEffect{this};
};
