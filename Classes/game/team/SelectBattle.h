// Offers the stages of the hero's town as a team's target, and announces the choice as GlobalEventSet::kStageChosen.
#pragma once

#include "game/common/GameWindow.h"

#include <string>
#include <vector>

class SelectBattle : public GameWindow {
public:
    enum ViewId { kGrid = 1, kClose = 2 };

    SelectBattle();

private:
    struct BattleItem {
        int stageId;
        std::string name;
        int level;
    };

    int getStageID(int index) const;
    void choose(int index);

    std::vector<BattleItem> m_items;
};
