// Tells the land where a HUD's cards, counters and round buttons lie, every frame, so that the names over heads and
// the numbers that rise from blows keep clear of them. The land forgets them when the HUD goes.
#pragma once

#include "app/SchedulerManager.h"
#include "engine/core/Geometry.h"
#include "game/common/Views.h"

#include <span>
#include <vector>

namespace engine {
class Node;
}

class HudBands : private Views {
public:
    // `parts` are the views read or pressed over the land; those of them in `held` stand for the holder that they
    // share with the rest of their card or counter. `controls` are kept clear of by the numbers only: a fighter's name
    // goes with him behind them, and they fade for him. Ids that the layout lacks are left out.
    HudBands(Views hud, SchedulerManager& scheduler, std::span<const int> parts, std::span<const int> held = {},
             std::span<const int> controls = {});
    ~HudBands();

    HudBands(const HudBands&) = delete;
    HudBands& operator=(const HudBands&) = delete;

private:
    void update();

    std::vector<engine::Node*> m_parts; // those of the HUD's layout that exist
    std::vector<engine::Node*> m_controls;
    std::vector<engine::Rect> m_bands; // these two kept for their memory
    std::vector<engine::Rect> m_controlBands;
    Timer m_frameTimer;
};
