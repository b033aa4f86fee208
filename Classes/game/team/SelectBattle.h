// Offers the stages of the hero's town that the team windows can name as a team's target, and announces the choice as
// GlobalEventSet::kStageChosen. After a stage that no portal leads to, a team's, it offers the stages of that stage's
// town, and goes to the choice.
#pragma once

#include "game/common/GameWindow.h"

struct CDatasetAreaData;

#include <string>
#include <vector>

class SelectBattle : public GameWindow {
public:
    enum ViewId { kGrid = 1, kClose = 2 };

    SelectBattle();

    // Another stage after this one: by the portal that leads to its kind, else chosen here.
    static void goOnFrom(const CDatasetAreaData& current);

private:
    struct BattleItem {
        int stageId;
        std::string name;
        int level;
    };

    void offerNextStage(const CDatasetAreaData& current);
    void fill(int cityId, int leftOut);
    int getStageID(int index) const;
    void choose(int index);
    void goTo(int stageId) const;

    std::vector<BattleItem> m_items;
    bool m_goes = false; // to the chosen stage, rather than announcing it
};
