// Tells the land where the battle HUD's cards, counters and round buttons lie, every frame, so that the numbers that
// rise from blows keep clear of them. The land forgets them when the HUD goes.
#pragma once

#include "app/SchedulerManager.h"
#include "engine/core/Geometry.h"
#include "game/common/Views.h"

#include <vector>

namespace engine {
class Node;
}

class HudBands : private Views {
public:
    HudBands(Views hud, SchedulerManager& scheduler);
    ~HudBands();

    HudBands(const HudBands&) = delete;
    HudBands& operator=(const HudBands&) = delete;

private:
    void update();

    std::vector<engine::Node*> m_parts; // those of the HUD's layout that exist
    std::vector<engine::Rect> m_bands;  // kept for its memory
    Timer m_frameTimer;
};
