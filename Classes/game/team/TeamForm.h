// What the windows for creating a team and for searching teams share: a stage, picked in SelectBattle, and a name.
#pragma once

#include "game/common/GameWindow.h"

class TeamForm : public GameWindow {
public:
    enum ViewId { kTitle = 1, kStage = 2, kName = 3, kCancel = 4, kConfirm = 5, kClose = 6 };

protected:
    explicit TeamForm(int titleText);

    virtual void submit(int stageId) = 0;

private:
    void setStage(int stageId);

    int m_stageId = 0;
};

class CreateTeam : public TeamForm {
public:
    CreateTeam();

private:
    void submit(int stageId) override;
};

class SearchTeams : public TeamForm {
public:
    SearchTeams();

private:
    void submit(int stageId) override;
};
