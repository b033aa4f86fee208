// The battle HUD's count-down in an area with a time limit, and the tower's banners. The client keeps this clock, and
// tells the server when it has stopped.
#pragma once

#include "app/SchedulerManager.h"
#include "game/common/Scope.h"
#include "game/common/Views.h"

struct EventAreaUpdateTimeArgs;

class TimeLimitPane : private Views, private Scope {
public:
    TimeLimitPane(Views hud, SchedulerManager& scheduler);

    // The area is cleared or its time is up.
    bool isFinished() const { return m_finished; }

private:
    void tick();
    void showTime() const;
    void announceFloor() const;
    void flash(int id) const;
    void onLimitUpdated(const EventAreaUpdateTimeArgs& event);
    void onAreaPassed();

    SchedulerManager& m_scheduler;
    Timer m_ticker;
    Timer m_towerResult;
    int m_remainingTime = 60; // seconds
    bool m_finished = false;
};
