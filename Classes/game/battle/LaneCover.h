// Tells the walk mask where the battle HUD's stick and buttons lie over the lane, every frame, so that what falls to
// the ground lands where it can be seen, and how far they reach into the window's corners, so that nobody stands
// under them at an end of the map. A drop that the camera carries under them, or to the window's edge, it moves on
// along the ground to where it shows whole. The mask forgets them when the HUD goes.
#pragma once

#include "app/SchedulerManager.h"
#include "game/common/Views.h"
#include "logic/logicMap/LogicMask.h"

#include <vector>

class LaneCover : private Views {
public:
    LaneCover(Views hud, SchedulerManager& scheduler);
    ~LaneCover();

    LaneCover(const LaneCover&) = delete;
    LaneCover& operator=(const LaneCover&) = delete;

private:
    void update();
    std::vector<engine::Rect> coveredNow() const;
    LogicMask::LaneMargins margins() const;
    static void keepDropsInSight(const std::vector<engine::Rect>& covered);

    Timer m_frameTimer;
};
