// The task log: the accepted, acceptable, daily and reward tasks on four tabs, and the details of one of them.
// Whoever opens it chooses the tab; one that chooses none gets the first list that holds tasks.
#pragma once

#include "engine/core/RefPtr.h"
#include "game/common/GameWindow.h"
#include "game/common/ModuleResInfo.h"
#include "logic/logicGuide/IGuideComponent.h"
#include "logic/logicProp/LogicProp.h"
#include "logic/logicTask/LogicTask.h"

#include <string>

class TaskPlanAdapter;

class GameTaskPlan : public GameWindow, public IGuideComponent {
public:
    GameTaskPlan();
    ~GameTaskPlan() override;

    void onOpen() override;

    void setTabHighLight(EQueryType list);
    // The accepted, daily and reward lists in turn, else the acceptable tasks.
    void showFirstListWithTasks();
    void setTaskCompleteIndex(int index) { updateFocusTask(index); }

    std::string getInstanceName() const override { return "GameTaskPlan"; }
    View* getGuideView(int viewId) const override { return find(viewId); }

private:
    void bindButtons();
    void subscribeEvents();
    EQueryType shownList() const;
    void onListChanged(EQueryType list);

    void showUnlockedTabs();
    void updateTabFocus(EQueryType list);
    void updateSubscript(EQueryType list);
    void updateList(EQueryType list);
    void showRefreshesLeft();

    void updateFocusTask(int index);
    void showActions(const CTask& task);
    void showDetails(const CTask& task);
    void decodeRewardData(const CDatasetTask_rewardData& reward);

    void taskOperate();
    void operateRepeatable(const CTask& task);
    bool operate(ETaskOperator operation);
    void goToTask();
    bool isHadTaskReceived() const;
    void askToFinish(const CTask& task);
    void refreshRewardTasks();

    engine::RefPtr<TaskPlanAdapter> m_adapter;
    ModuleResInfo m_currencyBar{root()};
    GainEffectScope m_gainEffect{this};
};
