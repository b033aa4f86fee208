// The hero among the ten star-soul slots, and the storage with the cells that are still to be bought.
#pragma once

#include "game/common/GameWindow.h"
#include "game/common/ModuleResInfo.h"

class GameSwallow : public GameWindow {
public:
    GameSwallow();

    void onOpen() override;

private:
    void initEquipStar() const;
    void initSlotInfo(int slot) const;
    void fillCell(Views cell, int position) const;
    void openCell(int position) const;
    void askToUnlock(int capacity) const;
    void showStarInfo(int slot);
    static void showFightChange();

    ModuleResInfo m_currencyBar{root()};
    int m_selectedSlot = 0;
};
