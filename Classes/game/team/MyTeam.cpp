/*
 * Draws the team that LogicTeam holds and keeps no copy of it. Taps become requests to LogicTeam,
 * and its events lead back to a redraw: showTeam() for the name, the stage and the captain's
 * controls, which ends in showMembers() for the cards alone. Both read the state afresh, so they
 * may run at any time and in any order. Whether the hero is captain is asked again at each redraw
 * and at each tap that depends on it.
 */
#include "game/team/MyTeam.h"

#include "game/team/TeamTexts.h"
#include "landbattle/entity/LandHero.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicHero/LogicAttrib.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicLogin/LogicLogin.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicTeam/LogicTeam.h"
#include "net/messages/RoleMessages.h"
#include "net/records/AttributeRecords.h"
#include "net/records/RoleRecords.h"
#include "util/CommonTexts.h"
#include "util/PlayerUtil.h"

#include <fmt/format.h>

#include <string_view>

namespace {

constexpr int kLayout = 10000195;
// The teammates beside the hero. The view ids are laid out in pairs for this number: with a third
// slot, kSlot + 2 would be 13, which is kFace.
constexpr int kSlots = 2;
constexpr int kFaceVariant = 2;
constexpr int kNoStageTip = 1124;
enum ClientText { kWaitForCaptainText = 10058, kLevelText = 50000, kOkText = 50048, kPowerText = 50153 };
constexpr std::string_view kCaptainCard = "9patch:qmgui/theme/panel.png";
constexpr std::string_view kMemberCard = "9patch:qmgui/theme/card.png";
// A member's Start still answers, with who starts: it only looks like no button of hers.
constexpr std::string_view kLeadButton = "9patch:qmgui/theme/button_gold.png";
constexpr std::string_view kOtherButton = "9patch:qmgui/theme/button_slate.png";

LogicTeam& team() {
    return *LogicTeam::getSingleton();
}

void pickStage() {
    // The check is needed here because showTeam() disables only kPickStage for a member; a tap on
    // kStageName still arrives.
    if (team().isCaptain()) {
        ModuleBase::open(MODULE_SELECT_BATTLE);
    }
}

void kick(int slot) {
    // An empty slot has no player, and the tap then does nothing.
    if (const LandPlayer* member = team().getTeamMemberPlayerByindex(slot)) {
        team().onKickTeammate(member->getObjectId());
    }
}

const ModuleRegistration<MyTeam> registration(MODULE_MY_TEAM);

} // namespace

MyTeam::MyTeam() : GameWindow(kLayout) {
    m_noAnimationOver = {MODULE_NEARBY_TEAM};
    closeOnTap(kClose);
    onTap(kLeave, [this] {
        team().onLeaveTeam();
        close();
    });
    onTap(kPickStage, pickStage);
    onTap(kStageName, pickStage);
    onTap(kStart, [this] { start(); });
    // The slot is captured by value, since the handlers run long after the loop. The first
    // teammate's kick button is 15 and the second's is 16.
    for (int slot = 0; slot < kSlots; ++slot) {
        onTap(kKick + slot, [slot] { kick(slot); });
        onTap(kInvite + slot, [] { open(MODULE_INVITE_JOIN_TEAM); });
    }
    if (auto* field = get<EditTextView>(kName)) {
        field->setOnEditListener(this);
    }

    subscribe(&team(), LogicTeam::kMemberJoined, {&MyTeam::showMembers, this});
    subscribe(&team(), LogicTeam::kMemberLeft, {&MyTeam::onMemberGone, this});
    subscribe(&team(), LogicTeam::kMemberKicked, {&MyTeam::onMemberGone, this});
    subscribe(&team(), LogicTeam::kInfoChanged, {&MyTeam::showTeam, this});
    subscribe(&team(), LogicTeam::kMemberOnlineChanged, {&MyTeam::showMembers, this});
    subscribe(&team(), LogicTeam::kDismissed, [this] { close(); });
    // SelectBattle announces its choice this way. The request carries stage and name together, so
    // the present name goes along unchanged.
    subscribe(GlobalEventSet::getSingleton(), GlobalEventSet::kStageChosen, [](const ULLONGAgrs& stage) {
        team().onChangeTeamInfo(static_cast<int>(stage.value), team().teamName.view());
    });
    // Each card follows its member's name, level and fight power, which the server tells of a teammate too.
    subscribe(LogicAttrib::getSingleton(), kAttrLevel, {&MyTeam::onMemberChanged, this});
    // Fight power is made up of several attributes, so each of them has its own subscription.
    for (const FightAttributeField& field : kFightAttributeFields) {
        subscribe(LogicAttrib::getSingleton(), field.attribute, {&MyTeam::onMemberChanged, this});
    }
    subscribe(LogicLogin::getSingleton(), LogicLogin::kRoleRenamed, {&MyTeam::showMembers, this});
    showTeam();
}

// The members too, since a new captain gets the buttons that expel them.
void MyTeam::showTeam() {
    setText(kName, team().teamName.view());
    setText(kStageName, StageTexts(team().getStageId()).name);
    setEnabled(kName, team().isCaptain());
    setEnabled(kPickStage, team().isCaptain());
    setBackground(kStart, team().isCaptain() ? kLeadButton : kOtherButton);
    showMembers();
}

void MyTeam::showMembers() {
    // While there is no hero entity, the hero's card is left as it is and the teammates are still
    // drawn.
    if (const LandHero* hero = LogicHeroData::hero()) {
        showCard({kHeroCard, kHeroCaptainMark, kHeroFace, kHeroName, kHeroLevel, kHeroPower}, *hero,
                 LogicHeroData::getSingleton()->getFightNum(), team().isCaptain());
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        const LandPlayer* member = team().getTeamMemberPlayerByindex(slot);
        // A slot shows either its invite button or its card, so a departed teammate's card gives
        // way to the button.
        setVisible(kInvite + slot, !member);
        setVisible(kSlot + slot, member);
        if (member) {
            // For the second teammate, slot 1, these are 12, 28, 14, 18, 20 and 22, in the order
            // of the fields of CardIds.
            showCard(
                {kSlot + slot, kCaptainMark + slot, kFace + slot, kMemberName + slot, kLevel + slot, kPower + slot},
                *member, member->getFightNum(), member->getTeamRole() == TeamRole::Captain);
            setVisible(kKick + slot, team().isCaptain());
            // Her line is lost, and the server holds her seat until she is back or the hold ends.
            setVisible(kAwayMark + slot, member->getOnlineState() == static_cast<int>(OnlineState::Busy));
        }
    }
}

void MyTeam::showCard(const CardIds& ids, const LandPlayer& player, unsigned power, bool leads) const {
    setBackground(ids.card, leads ? kCaptainCard : kMemberCard);
    setVisible(ids.captainMark, leads);
    setImage(ids.face, PlayerUtil::getFacePicByCareer(player.getCareer(), kFaceVariant));
    setText(ids.name, player.getName());
    setText(ids.level, fmt::format("{} {}", clientText(kLevelText), player.getLevel()));
    setText(ids.power, fmt::format("{}:{}", clientText(kPowerText), power));
}

void MyTeam::onMemberChanged(const RoleAttrChangeEventArgs& change) {
    // The event names the entity that changed; one that is neither the hero nor a teammate causes
    // no redraw.
    if (change.objectId == LogicHeroData::getSingleton()->roleId || team().isMyteamMember(change.objectId)) {
        showMembers();
    }
}

void MyTeam::onMemberGone() {
    // Without teammates and without the captaincy the hero has no team to show, so the window
    // closes. A captain left alone keeps it and can invite again.
    if (team().getTeammates().empty() && !team().isCaptain()) {
        close();
    } else {
        showMembers();
    }
}

void MyTeam::onEditModeEnd(EditTextView* field) {
    // An empty field counts as its placeholder here, and a refused name sends nothing.
    if (const auto name = readTeamName(field)) {
        team().onChangeTeamInfo(team().getStageId(), *name);
    }
    // The field goes back to the name that LogicTeam holds, so a refused text does not linger. A
    // name accepted later arrives with kInfoChanged, through showTeam().
    field->setText(team().teamName.view());
}

void MyTeam::start() {
    // The checks go from the general to the particular: without a team nothing happens, a member
    // is told to wait for the captain, and a captain who has set no particular stage gets a tip.
    // Only then is the area entered.
    if (!team().haveTeam()) {
        return;
    }
    if (!team().isCaptain()) {
        ask({.message = clientText(kWaitForCaptainText), .middle = {{.caption = clientText(kOkText)}}});
    } else if (team().getStageId() == LogicTeam::kAnyStage) {
        toastTip(kNoStageTip);
    } else {
        team().onTeamEnterArea();
        // A refusal ends the wait; the teammates come along with the map.
        LogicMap::getSingleton()->awaitMap();
    }
}
