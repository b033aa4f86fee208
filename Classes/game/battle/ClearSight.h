// Keeps what stands in the lane in sight. A control of the HUD fades while a fighter, a head bar or a drop is behind
// it, and a banner while it lies over a head bar, a name or a floating number (the combo and the hints that stay up
// only over the first two, as numbers keep clear of them); each comes back once the lane behind it is clear. Touches
// reach a faded control as ever. While a guide's step lies over the fight, the controls stay whole: the step lights
// the one that it asks for.
#pragma once

#include "game/common/Views.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace engine {
class Node;
}

class ClearSight : private Views {
public:
    // Of the group: so faint that what lies behind reads through.
    static constexpr std::uint8_t kFadedControl = 90;
    static constexpr std::uint8_t kFadedBanner = 60;

    explicit ClearSight(Views hud);

    // Once a frame, after the land has moved, with the seconds since the last: a part that lags a frame behind would
    // show a figure that walked or was pushed behind it under it whole.
    void update(float dt);

    // Whether the part that the node belongs to is faded, or fading, for what lies behind it.
    bool isGivingWay(const engine::Node& node) const;

private:
    enum class Kind { Control, Banner, KeptClear };
    struct Part {
        std::vector<engine::Node*> nodes; // faded as one
        std::uint8_t faded;
        Kind kind;
        float opacity = 255;
        bool givingWay = false;
        float clearFor = 0; // seconds
    };

    // Null where the HUD has no such view.
    engine::Node* nodeOf(int id) const;
    engine::Node* holderOf(int id) const;
    // Those of `nodes` that exist fade as one.
    void addPart(std::initializer_list<engine::Node*> nodes, Kind kind);

    std::vector<Part> m_parts;
};
