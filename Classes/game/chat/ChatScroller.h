// The one-line ticker of the town and battle displays, through which new chat lines pass one after another.
#pragma once

#include "app/GameContext.h"
#include "app/SchedulerManager.h"
#include "app/ui/base/ViewGroup.h"
#include "engine/core/RefPtr.h"
#include "game/chat/ChatBuilder.h"

#include <deque>

class ChatScroller {
public:
    // It steps itself on the scheduler, at that interval.
    ChatScroller(ViewGroup* host, SchedulerManager& scheduler, float interval);

private:
    void onRecvChatMsg(ChatBuilder line, bool fromSystem);
    void doUpdate(float dt);
    void createItem(ViewGroup& host, const ChatBuilder& line);

    WeakView m_host;
    std::deque<ChatBuilder> m_systemLines;
    std::deque<ChatBuilder> m_otherLines;
    engine::RefPtr<GameContext> m_shownLine; // owns its views; a line is gone before the next may start
    float m_lineAge = 0;
    float m_lineLife = 0; // seconds; longer for a line that has to run
    float m_startDelay = 0;
    Subscriptions m_subscriptions;
    Timer m_timer;
};
