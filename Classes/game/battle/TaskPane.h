// The battle HUD's lines for the first two tasks whose objective lies in this area, with their count-downs.
#pragma once

#include "app/SchedulerManager.h"
#include "game/common/Scope.h"
#include "game/common/Views.h"

#include <array>

class CTask;
class TimeLimitPane;

class TaskPane : private Views, private Scope {
public:
    TaskPane(Views hud, SchedulerManager& scheduler, const TimeLimitPane& timeLimit);

private:
    void showTaskInfo();
    void showTask(int slot, const CTask& task);
    void showTime(int slot) const;
    void tick();

    const TimeLimitPane& m_timeLimit;
    Timer m_ticker;
    std::array<int, 2> m_taskTimers{}; // seconds
};
