// The battle HUD's faces and health bars of the hero's two companions, and its tip at a team's portal.
#pragma once

#include "game/common/Scope.h"
#include "game/common/Views.h"

#include <array>
#include <cstdint>

class LandPlayer;
struct RoleAttrChangeEventArgs;

class TeammatePane : private Views, private Scope {
public:
    explicit TeammatePane(Views hud);

private:
    struct Slot {
        int panelId;
        std::uint64_t playerId = 0;
    };

    void refresh();
    void fill(Slot& slot, const LandPlayer& player);
    void showHealth(const Slot& slot, const LandPlayer& player) const;
    void onHpChanged(const RoleAttrChangeEventArgs& event);
    void showTeamTip() const;

    std::array<Slot, 2> m_slots;
};
