// Tells the land where a HUD's cards, counters and round buttons lie, every frame, so that the names over heads and
// the numbers that rise from blows keep clear of them. The land forgets them when the HUD goes. A HUD whose parts give
// way fades a part while a name that has no near place clear of it lies behind it, and its controls while a figure
// stands behind them, unless a guide's step lies over them.
#pragma once

#include "app/SchedulerManager.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "game/common/Views.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {
class Node;
}

class HudBands : private Views {
public:
    // So faint that a name behind reads through.
    static constexpr std::uint8_t kFadedOverName = 80;

    struct Parts {
        // The views read or pressed over the land; those of them in `held` stand for the holder that they share with
        // the rest of their card or counter.
        std::span<const int> read;
        std::span<const int> held;
        // Kept clear of by the numbers only: a fighter's name goes with him behind them, and they fade for him.
        std::span<const int> controls;
        // Whether the parts of `read` fade where a name lies behind them, so that names keep near their figures.
        bool giveWay = false;
        // Those of `read` that fade, where the parts give way, while a player or a pet stands behind them too.
        std::span<const int> fadeForFigures;
        // Those of `read` that another fades, by its own rule, while a name lies behind them; they are left to it.
        std::span<const int> fadedElsewhere;
        // Where the parts give way, views shown only for a moment, such as a banner: the names do not make way for
        // them, but they fade while a name, or what goes with it, lies behind them.
        std::span<const int> fadeOverNames;
    };

    // Ids that the layout lacks are left out.
    HudBands(Views hud, SchedulerManager& scheduler, const Parts& parts);
    ~HudBands();

    HudBands(const HudBands&) = delete;
    HudBands& operator=(const HudBands&) = delete;

    // Once a frame, after the names have been arranged among the bands, with the seconds since the last: where the
    // parts give way, each fades while a name, or for a control a figure, lies behind it, and comes back once none
    // does.
    void giveWay(float dt);

private:
    struct Part {
        engine::Node* node;
        bool forFigures = false;
        bool fadedHere = true;
        bool keptClear = true; // by the names
        float opacity = engine::kOpaque;
    };

    void update();

    std::vector<Part> m_parts; // those of the HUD's layout that exist
    std::vector<engine::Node*> m_controls;
    bool m_giveWay;
    // Kept for their memory: the bands of the parts shown, with which part each is, those that the names keep clear
    // of, and those of the controls.
    std::vector<engine::Rect> m_bands;
    std::vector<std::size_t> m_bandParts;
    std::vector<engine::Rect> m_keptClear;
    std::vector<engine::Rect> m_controlBands;
    std::vector<engine::Rect> m_names;
    std::vector<engine::Rect> m_figures;
    Timer m_frameTimer;
};
