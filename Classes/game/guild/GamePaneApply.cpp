/*
 * Lists the applications to join and lets a member with the right to handle them accept or refuse
 * the selected one. The constructor requests the list, and the rows read what the guild logic
 * holds when they are filled, so the events about applications only need to refresh them. Marking
 * and answering both go by m_selectedRow, an index into that list and not an applicant's id.
 */
#include "game/guild/GamePaneApply.h"

#include "game/guild/GameGuildCreate.h"
#include "game/guild/GuildViews.h"
#include "logic/logicGuild/GuildLogic.h"

using guild::heroId;
using guild::logic;

namespace {

constexpr int kLayout = 10000107;
constexpr int kRowLayout = 10000108;
enum ViewId { kList = 1, kConditions = 5, kAccept = 6, kRefuse = 7 };

} // namespace

GamePaneApply::GamePaneApply() : PaneBae_GameGuild(kLayout) {
    logic()->requestApplyList();
    setItems(
        kList, kRowLayout, [] { return static_cast<int>(logic()->getApplications().size()); },
        [this](Views row, int position) { decodeApplyInfo(row, position); });
    onItemTap(kList, [this](int row) {
        m_selectedRow = row;
        refreshList(kList);
    });
    onTap(kConditions, [] { GameGuildCreate::show(GameGuildCreate::EuseMode::Conditions); });
    onTap(kAccept, [this] { answer(true); });
    onTap(kRefuse, [this] { answer(false); });
    onMemberInfo();

    for (const int event : {GuildLogic::kApplicationsChanged, GuildLogic::kApplicationRemoved,
                            GuildLogic::kMemberJoined, GuildLogic::kApplicationAnswered}) {
        subscribe(logic(), event, [this] { refreshList(kList); });
    }
    // The hero's rights come from the member data, so the buttons are looked at again when that
    // arrives or changes.
    subscribe(logic(), GuildLogic::kMemberChanged, {&GamePaneApply::onMemberInfo, this});
    subscribe(logic(), GuildLogic::kMembersArrived, {&GamePaneApply::onMemberInfo, this});
}

void GamePaneApply::decodeApplyInfo(Views row, int position) const {
    const GuildApplyJoinInfo& applicant = logic()->getApplications()[position];
    const bool selected = position == m_selectedRow;
    guild::markRow(row, position, selected);
    guild::fillColumns(row, selected ? guild::kSelectedColor : guild::kLedgerColor,
                       {applicant.name.str(), GuildLogic::getProfessionName(applicant.career),
                        std::to_string(applicant.level), std::to_string(applicant.fightPower)});
}

// Returns before touching the buttons if the hero may not handle applications.
void GamePaneApply::onMemberInfo() const {
    if (!logic()->getJurisdiction(heroId()).handleApplications) {
        return;
    }
    for (const int button : {kConditions, kAccept, kRefuse}) {
        setVisible(button, true);
    }
    // Handling applications is not enough to set the conditions: for anyone but the leader and the
    // vice president that button shows, but greyed.
    guild::setGreyed(Views(root()), kConditions,
                     !logic()->bGuildLeader(heroId()) && !logic()->bVicepresident(heroId()));
}

void GamePaneApply::answer(bool accept) const {
    // Fails on an empty list, where row 0 holds nobody, and when removals leave the selection past
    // the end: with one applicant left and row 1 selected, 1 < 1 is false and nothing is sent.
    if (m_selectedRow < std::ssize(logic()->getApplications())) {
        // Copied out first, as both calls below need the id and the second takes the entry from
        // the list.
        const std::uint64_t applicant = logic()->getApplications()[m_selectedRow].saved.roleId;
        logic()->requestApplyAcceptance(accept, applicant);
        logic()->removeApplyInfo(applicant);
    }
}
