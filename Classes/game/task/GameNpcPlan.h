// Talking to an NPC: its greeting, its tasks and its shop or service. Choosing a task turns the list into a dialogue,
// whose last line accepts the task, reports on it or hands it in.
#pragma once

#include "game/common/GameWindow.h"
#include "game/task/NpcRewardPanel.h"
#include "logic/logicGuide/IGuideComponent.h"

#include <string>

class CTask;

class GameNpcPlan : public GameWindow, public IGuideComponent {
public:
    GameNpcPlan();
    ~GameNpcPlan() override;

    void onOpen() override;

    void initNpcInfo(int npcId);
    // While the reward panel slides, the rows take no taps.
    bool isRewardMoving() const { return m_rewardPanel.isMoving(); }

    bool onBackKeyClose() override;
    std::string getInstanceName() const override { return "GameNpcPlan"; }
    View* getGuideView(int viewId) const override { return find(viewId); }

private:
    void initNpcPic();
    void onTaskChange();

    int taskCount() const;
    bool hasFacility() const;
    int rowCount() const;
    void fillRow(Views row, int position) const;
    // Null for a position that is not a task's, and for a chosen task that the NPC no longer has.
    CTask* taskAt(int position) const;
    CTask* chosenTask() const;

    void onRowTapped(int position);
    void choose(CTask& task);
    void showNextLines(CTask& task);
    void answer(CTask& task);
    void openFacility();

    NpcRewardPanel m_rewardPanel{Views(root())};
    int m_npcId = 0;
    int m_chosenTaskId = 0; // 0 while the list shows
    std::string m_playerLine;
};
