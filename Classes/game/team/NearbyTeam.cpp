/*
 * Shows, a page at a time, one of two lists that LogicTeam owns. teams() picks the list and
 * teamsOnPage() cuts the page out of it; the row count, the rows and the taps all go through that
 * cut, so they agree on what a position means. Since nothing is copied, a list that has changed
 * needs showPage() to count the pages and redraw. Creating or joining a team replaces this window
 * with the team's own.
 */
#include "game/team/NearbyTeam.h"

#include "game/backpack/PropDisplay.h"
#include "game/team/TeamTexts.h"
#include "logic/logicTeam/LogicTeam.h"
#include "net/TeamCodes.h"
#include "util/CommonTexts.h"

#include <algorithm>
#include <fmt/format.h>
#include <utility>

namespace {

constexpr int kLayout = 10000196;
constexpr int kRowLayout = 10000199;
enum RowViewId { kStageName = 1, kDifficulty = 2, kTeamName = 3, kCaptainName = 4, kMemberCount = 5 };
constexpr int kNoTeamFoundTip = 1126;
constexpr std::size_t kTeamsPerPage = 8;

const ModuleRegistration<NearbyTeam> registration(MODULE_NEARBY_TEAM);

} // namespace

NearbyTeam::NearbyTeam() : GameWindow(kLayout) {
    m_noAnimationOver = {MODULE_MY_TEAM};
    closeOnTap(kClose);
    // The page buttons need no limits of their own, since showPage() clamps: going back from page
    // 1 shows page 1 again.
    onTap(kPreviousPage, [this] { showPage(m_page - 1); });
    onTap(kNextPage, [this] { showPage(m_page + 1); });
    onTap(kCreate, [] { open(MODULE_CREATE_TEAM); });
    onTap(kSearch, [] { open(MODULE_SEARCH_TEAMS); });
    setItems(
        kList, kRowLayout, [this] { return static_cast<int>(teamsOnPage().size()); },
        [this](Views row, int position) { fillRow(row, position); });
    onItemTap(kList, [this](int position) { apply(position); });

    LogicTeam* logic = LogicTeam::getSingleton();
    // The current page is kept when a list arrives, and clamped if the list has become shorter.
    subscribe(logic, LogicTeam::kNearbyListArrived, [this] { showPage(m_page); });
    subscribe(logic, LogicTeam::kSearchDone, {&NearbyTeam::showSearchResult, this});
    subscribe(logic, LogicTeam::kCreated, {&NearbyTeam::enterTeam, this});
    subscribe(logic, LogicTeam::kJoined, {&NearbyTeam::enterTeam, this});
    // The list is asked for only after the subscriptions stand, so its arrival cannot be missed.
    logic->onNearbyTeamList();
}

const std::vector<TeamSummary>& NearbyTeam::teams() const {
    const LogicTeam& logic = *LogicTeam::getSingleton();
    // Once a search has finished, this window stays with the search result until it is closed.
    return m_searched ? logic.searchResult : logic.nearbyTeams;
}

std::span<const TeamSummary> NearbyTeam::teamsOnPage() const {
    const std::span all(teams());
    // The offset is capped because a subspan may not begin past the end. With 10 teams, page 2
    // begins at 8 and holds 2; if the list shrinks to 5 before the next showPage(), the page is
    // empty.
    const auto rest = all.subspan(std::min(all.size(), (m_page - 1) * kTeamsPerPage));
    return rest.first(std::min(rest.size(), kTeamsPerPage));
}

void NearbyTeam::showPage(int page) {
    // Rounds up: 17 teams make (17 + 7) / 8 = 3 pages. An empty list still counts as one page,
    // which keeps the bounds of the clamp in order and shows "1 / 1".
    const int pages = std::max(1, static_cast<int>((teams().size() + kTeamsPerPage - 1) / kTeamsPerPage));
    m_page = std::clamp(page, 1, pages);
    setText(kPage, fmt::format("{} / {}", m_page, pages));
    setVisible(kEmpty, teams().empty());
    refreshList(kList);
}

void NearbyTeam::showSearchResult() {
    m_searched = true;
    if (teams().empty()) {
        toastTip(kNoTeamFoundTip);
    }
    // An empty result is shown as well, so that the rows of the former list disappear.
    showPage(1);
}

void NearbyTeam::fillRow(Views row, int position) const {
    const TeamSummary& team = teamsOnPage()[position];
    const StageTexts stage(team.targetAreaId);
    row.setText(kStageName, stage.name);
    row.setText(kDifficulty, stage.difficulty);
    row.setText(kTeamName, team.name.view());
    row.setText(kCaptainName, team.captainName.view());
    row.setText(kMemberCount, fmt::format("{}/{}", team.memberCount.get(), kMaxTeamSize));
}

void NearbyTeam::apply(int position) const {
    // Checked against the page as it is now, which may be shorter than when the row was drawn.
    if (const auto shown = teamsOnPage(); std::cmp_less(position, shown.size())) {
        playCellSound();
        LogicTeam::getSingleton()->onApplyJoinTeam(shown[position]);
    }
}

void NearbyTeam::enterTeam() {
    open(MODULE_MY_TEAM);
    close();
}
