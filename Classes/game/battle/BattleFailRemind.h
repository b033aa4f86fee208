// Opens in town after a defeat, and offers the ways to grow stronger.
#pragma once

#include "game/common/GameWindow.h"

class BattleFailRemind : public GameWindow {
public:
    BattleFailRemind();

private:
    ModuleBase* goTo(ModuleID window);
    void strengthenEquip();
};
