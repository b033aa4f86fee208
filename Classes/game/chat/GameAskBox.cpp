/*
 * Offers the choices for a clicked chat line; a tap closes the box and then fires the LogicChat
 * event on which GameChat acts.
 */
#include "game/chat/GameAskBox.h"

#include "logic/logicChat/LogicChat.h"

namespace {
constexpr int kLayout = 10000173;

const ModuleRegistration<GameAskBox> registration(MODULE_ASKBOX);
} // namespace

GameAskBox::GameAskBox() : GameWindow(kLayout, kBackKeyCloses) {
    closeOnTap(kClose);
    onTap(kChat, [this] { answer(LogicChat::kChatWithChosen); });
    onTap(kShowLink, [this] { answer(LogicChat::kShowLinkChosen); });
}

void GameAskBox::answer(int event) {
    close();
    LogicChat::getSingleton()->fireEvent(event);
}
