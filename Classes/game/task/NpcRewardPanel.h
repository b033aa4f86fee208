// The panel that slides out from under the NPC window with the reward of the chosen task.
#pragma once

#include "game/common/Scope.h"
#include "game/common/Views.h"

struct CDatasetTask_rewardData;
struct PropStack;

class NpcRewardPanel : private Views, private Scope {
public:
    explicit NpcRewardPanel(Views window);

    // Without a reward the panel is empty.
    void initTaskReward(const CDatasetTask_rewardData* reward);
    void retract();
    bool isMoving() const { return m_moving; }

private:
    void slideOut();
    void decodeRewardData(const CDatasetTask_rewardData& reward);
    bool showProp(int slot, const PropStack& prop);
    void centreRow(int rowId, int entries);

    float m_restingMargin;
    bool m_moving = false;
};
