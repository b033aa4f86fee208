// Opens in town after a defeat, and offers the ways to grow stronger.
#pragma once

#include "game/common/GameWindow.h"

class BattleFailRemind : public GameWindow {
public:
    // On arriving in town: opens the window when a defeat is on record, and forgets that defeat.
    static void remindIfDue();

    BattleFailRemind();

private:
    ModuleBase* goTo(ModuleID window);
    void strengthenEquip();
};
