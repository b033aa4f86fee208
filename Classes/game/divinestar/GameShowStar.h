// One star soul in full, with what can be done with it: equip it, take it off or feed it.
#pragma once

#include "game/common/GameWindow.h"
#include "net/records/StarSoulRecords.h"

class GameShowStar : public GameWindow {
public:
    static constexpr int kAnySlot = 0;

    // A soul that is neither stored nor equipped is only previewed.
    static void show(const StarSoulSaveInfo& record, int slot = kAnySlot);

    GameShowStar();

    void setStarInfo(const StarSoulSaveInfo& record, int slot);

private:
    void showStarData(bool preview) const;
    void equip();
    void takeOff();
    void feed();

    StarSoulSaveInfo m_soul{};
    int m_slot = kAnySlot;
};
