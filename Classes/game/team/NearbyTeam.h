// Pages through the teams nearby, or those that a search has kept. A tap on one applies to join it.
#pragma once

#include "game/common/GameWindow.h"
#include "game/common/ModuleResInfo.h"

#include <span>
#include <vector>

struct TeamSummary;

class NearbyTeam : public GameWindow {
public:
    enum ViewId {
        kPreviousPage = 1,
        kNextPage = 2,
        kCreate = 3,
        kSearch = 5,
        kList = 6,
        kClose = 7,
        kPage = 8,
        kEmpty = 9
    };

    NearbyTeam();

private:
    const std::vector<TeamSummary>& teams() const;
    std::span<const TeamSummary> teamsOnPage() const;
    void showPage(int page);
    void showSearchResult();
    void fillRow(Views row, int position) const;
    void apply(int position) const;
    void enterTeam();

    ModuleResInfo m_currencyBar{root()};
    int m_page = 1;
    bool m_searched = false;
};
