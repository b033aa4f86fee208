// Asks what to do with another player's chat line, and announces the answer on LogicChat.
#pragma once

#include "game/common/GameWindow.h"

class GameAskBox : public GameWindow {
public:
    enum ViewId { kClose = 1, kChat = 2, kShowLink = 3 };

    GameAskBox();

    void showItemBtn(bool shown) { setVisible(kShowLink, shown); }

private:
    void answer(int event);
};
