// Tells the walk mask where the battle HUD's stick and buttons lie over the lane, every frame, so that what falls to
// the ground lands where it can be seen. The mask forgets them when the HUD goes.
#pragma once

#include "app/SchedulerManager.h"
#include "game/common/Views.h"

class LaneCover : private Views {
public:
    LaneCover(Views hud, SchedulerManager& scheduler);
    ~LaneCover();

    LaneCover(const LaneCover&) = delete;
    LaneCover& operator=(const LaneCover&) = delete;

private:
    void update();

    Timer m_frameTimer;
};
