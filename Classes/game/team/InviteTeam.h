// Picks a nearby player or an online friend, to invite to the hero's team or to look at.
#pragma once

#include "game/common/GameWindow.h"

#include <cstdint>
#include <string>
#include <vector>

class InviteTeam : public GameWindow {
public:
    enum ViewId { kFriendsTab = 1, kNearbyTab = 2, kList = 3, kInspect = 4, kInvite = 5, kClose = 6 };

    InviteTeam();

private:
    struct Candidate {
        std::uint64_t roleId;
        std::string name;
        std::string level;
        bool available;
    };

    static std::vector<Candidate> nearbyPlayers();
    static std::vector<Candidate> friends();

    void selectTab(ViewId tab);
    void refill();
    void fillRow(Views row, const Candidate& candidate) const;
    void userClicked(int position);
    void invite();
    void inspect() const;

    ViewId m_tab = kNearbyTab;
    std::vector<Candidate> m_candidates;
    std::uint64_t m_chosenId = 0;
};
