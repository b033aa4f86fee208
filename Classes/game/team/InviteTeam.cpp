/*
 * Copies either the nearby players or the friends into one list of candidates, which the list view
 * then reads by position. A change of tab, or of the players around, rebuilds that copy and
 * redraws the rows. A tap keeps the candidate's role id and not the position, so the choice
 * outlives a rebuild that reorders the list. Inviting and inspecting both act on that id.
 */
#include "game/team/InviteTeam.h"

#include "game/common/LoadingDialog.h"
#include "game/team/TeamTexts.h"
#include "landbattle/entity/LandPlayer.h"
#include "logic/logicBattle/LogicBattle.h"
#include "logic/logicBattle/LogicPlayerMgr.h"
#include "logic/logicFriend/FriendLogic.h"
#include "logic/logicProp/PropertiesLogic.h"
#include "logic/logicTeam/LogicTeam.h"
#include "util/CommonTexts.h"

#include <utility>

namespace {

constexpr int kLayout = 10000193;
constexpr int kRowLayout = 10000194;
enum RowViewId { kLevel = 1, kName = 2 };
enum OnlineState { kOnline = 0, kOffline = 1 };
enum Tip { kNobodyToInviteTip = 955, kNobodyToInspectTip = 956 };
constexpr int kOfflineText = 50075;

const ModuleRegistration<InviteTeam> registration(MODULE_INVITE_JOIN_TEAM);

} // namespace

InviteTeam::InviteTeam() : GameWindow(kLayout, kBackKeyCloses) {
    closeOnTap(kClose);
    onTap(kFriendsTab, [this] { selectTab(kFriendsTab); });
    onTap(kNearbyTab, [this] { selectTab(kNearbyTab); });
    onTap(kInvite, [this] { invite(); });
    onTap(kInspect, [this] { inspect(); });
    setItems(
        kList, kRowLayout, [this] { return static_cast<int>(m_candidates.size()); },
        [this](Views row, int position) { fillRow(row, m_candidates[position]); });
    onItemTap(kList, [this](int position) { userClicked(position); });

    subscribe(LogicBattle::getSingleton(), LogicBattle::kPlayersChanged, {&InviteTeam::refill, this});
    // inspect() puts up the loading dialog, and either answer has to take it down: without the
    // refusal it would stay over the game.
    for (const int answer : {PropertiesLogic::kRoleReady, PropertiesLogic::kQueryRefused}) {
        subscribe(PropertiesLogic::getSingleton(), answer, [] { LoadingDialogManager::getInstance()->hideDialog(); });
    }
    // Comes last because it fills and redraws kList, whose items are set up above.
    selectTab(kNearbyTab);
}

std::vector<InviteTeam::Candidate> InviteTeam::nearbyPlayers() {
    std::vector<Candidate> candidates;
    const LogicPlayerMgr& players = *LogicPlayerMgr::getSingleton();
    for (const std::uint64_t id : players.getNearbyPlayersID()) {
        const LandPlayer& player = *players.getPlayer(id);
        // An offline player is still listed, with the offline text after the name and no level,
        // but cannot be chosen.
        if (player.getOnlineState() == kOffline) {
            candidates.push_back({id, player.getName() + "(" + clientText(kOfflineText) + ")", "", false});
        } else {
            // A state that is neither online nor offline, or a name that is still empty, gives a
            // row with its level that cannot be chosen.
            const bool available = player.getOnlineState() == kOnline && !player.getName().empty();
            candidates.push_back({id, player.getName(), levelLabel(player.getLevel()), available});
        }
    }
    return candidates;
}

std::vector<InviteTeam::Candidate> InviteTeam::friends() {
    std::vector<Candidate> candidates;
    for (const FriendInfo& entry : FriendLogic::getSingleton()->friends) {
        candidates.push_back(
            {entry.card.roleId, entry.card.name.str(), levelLabel(entry.card.level), entry.online != 0});
    }
    return candidates;
}

void InviteTeam::selectTab(ViewId tab) {
    m_tab = tab;
    selectOnly({kFriendsTab, kNearbyTab}, tab);
    refill();
}

void InviteTeam::refill() {
    m_candidates = m_tab == kNearbyTab ? nearbyPlayers() : friends();
    refreshList(kList);
}

void InviteTeam::fillRow(Views row, const Candidate& candidate) const {
    row.setText(kLevel, candidate.level);
    row.setText(kName, candidate.name);
    row.root()->setEnabled(candidate.available);
    // A chosen player who becomes unavailable loses the highlight, while m_chosenId stays; the
    // highlight returns once he is available again.
    row.root()->setSelected(candidate.available && candidate.roleId == m_chosenId);
}

void InviteTeam::userClicked(int position) {
    // A tap past the end, or on an unavailable row, leaves the earlier choice as it was.
    if (std::cmp_less(position, m_candidates.size()) && m_candidates[position].available) {
        m_chosenId = m_candidates[position].roleId;
    }
    refreshList(kList);
}

void InviteTeam::invite() {
    // Zero means that nobody has been chosen yet. The window closes in both cases, so the tip
    // appears as it goes.
    if (m_chosenId != 0) {
        LogicTeam::getSingleton()->onInviteJoinTeam(m_chosenId);
    } else {
        toastTip(kNobodyToInviteTip);
    }
    close();
}

void InviteTeam::inspect() const {
    if (m_chosenId == 0) {
        toastTip(kNobodyToInspectTip);
        return;
    }
    // The dialog goes up before the role id is handed over, and the constructor's subscriptions
    // hide it again.
    LoadingDialogManager::getInstance()->showDialog();
    PropertiesLogic::getSingleton()->setPropRoleID(m_chosenId, PropertiesLogic::kQueryOtherRole);
    open(MODULE_PROPERTIES);
}
