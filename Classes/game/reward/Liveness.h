// The day's chores with their rewards, under the rows for signing in, rating, sharing and a partner's offer.
#pragma once

#include "game/common/GainNotices.h"
#include "game/common/GameWindow.h"
#include "game/common/ModuleResInfo.h"

struct AppraisalRow;

class Liveness : public GameWindow {
public:
    Liveness();

private:
    void bindAppraisal(const AppraisalRow& row, void (*openPage)()) const;
    bool showAppraisal(const AppraisalRow& row, bool offered) const;
    void updateTopRows() const;
    void updateSignInRow() const;
    void fillTask(Views row, int index);
    void leaveFor(ModuleID window);

    ModuleResInfo m_currencyBar{root()};
    GainNotices m_gainNotices{this};
};
