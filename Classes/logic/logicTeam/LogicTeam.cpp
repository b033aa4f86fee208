/*
 * Keeps the client's picture of the hero's team and changes it as server messages arrive or as the
 * hero acts. Requests go out through sendMsg, and the handlers registered in init apply what comes
 * back, show tips and fire events. Whether the hero has a team is read from the role on her
 * LandHero, so that role has to be right before haveTeam is asked or a listener hears of a change.
 * The teammates' list holds the others and leaves her out. Roles, presence and screens together
 * decide which client drives the monsters of a stage, and checkChangeAi works that out again after
 * a change.
 */
#include "logic/logicTeam/LogicTeam.h"

#include "data/Tables.h"
#include "data/records/WorldRecords.h"
#include "engine/core/Log.h"
#include "landbattle/ai/ControllerEntityAI.h"
#include "landbattle/controller/ControllerNetPlayer.h"
#include "landbattle/entity/LandHero.h"
#include "landbattle/entity/LandMonster.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "logic/logicHero/LogicAttrib.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicLogin/LogicLogin.h"
#include "logic/logicMap/LogicMap.h"
#include "net/TeamCodes.h"
#include "net/messages/AreaMessages.h"
#include "net/messages/MapMessages.h"
#include "util/CommonTexts.h"
#include "util/StringUtil.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>
#include <vector>

namespace {

constexpr int kOnline = 0;
constexpr int kNoPortal = 0;
// The last two decimal digits of a stage id choose the difficulty: an id of 30102 leaves 2, which
// is the third entry of kDifficultyTexts.
constexpr int kDifficultyModulus = 100;

enum Tip {
    kHasTeamTip = 1102,
    kDismissedTip = 1122,
    kNameTooLongTip = 1123,
    kNoTeamFoundTip = 1126,
    kJoinedTip = 1127,
    kLeftTip = 1128,
    kMemberLeftTip = 1129,
    kExpelledTip = 1130,
    kMemberJoinedTip = 1133,
    kLedIntoStageTip = 1134,
    kLedBackTip = 1135,
};
enum ClientText {
    kNotCaptainText = 40106,
    kAnyStageText = 50066,
    kNamelessJoinedText = 10098,
    kNamelessLeftText = 10099
};
// Indexed by the remainder that parseStageID computes. The array's size is also its upper limit,
// so a further difficulty needs no more than an entry here.
constexpr std::array kDifficultyTexts{50067, 50069, 50070, 50071};

// The pairs are listed because a tip can't be computed from its code: 12004 gives 1106, 12005
// gives 1108 and 12012 gives 1107.
struct Refusal {
    int code;
    int tip;
};

// The codes from 12003 are those of the areas.
constexpr Refusal kRefusals[] = {
    {kTeamNotFound, 1100},
    {kTeamFull, 1101},
    {kTeamAlreadyJoined, kHasTeamTip},
    {kTeamInviteeTaken, 1103},
    {kTeamInviteeAway, 1104},
    {12003, 1105},
    {12004, 1106},
    {12005, 1108},
    {12006, 1109},
    {12007, 1110},
    {12008, 1111},
    {12009, 1112},
    {12010, 1113},
    {12011, 1114},
    {12012, 1107},
    {12013, 1115},
    {12014, 1116},
    {12015, 1117},
    {12017, 1118},
    {12018, 1119},
    {12019, 1120},
};

// True for success. A refusal is explained, if its code is known.
bool parseErrorCode(int code) {
    // A code that is missing from the table shows nothing but still counts as a refusal, since the
    // result depends on kResultOk alone.
    if (const auto* refusal = std::ranges::find(kRefusals, code, &Refusal::code); refusal != std::end(kRefusals)) {
        toastTip(refusal->tip);
    }
    return code == kResultOk;
}

// Those that a team enters together, as its captain chooses; the arena and the expedition are each hero's own.
bool isEnteredAsTeam(const CDatasetAreaData& area) {
    // An area whose first screen has no row in the table counts as not entered by a team.
    const auto* screen = findRow<CDatasetCfg_scrnData>(area.firstScreenId);
    return area.kind != AreaKind::Expedition && screen && screen->type != ScreenType::Arena;
}

std::uint64_t heroId() {
    return LogicHeroData::getSingleton()->roleId;
}

// Without a hero object the role is None, so haveTeam and isCaptain are both false until she
// exists.
TeamRole heroRole() {
    const LandHero* hero = LogicHeroData::hero();
    return hero ? hero->getTeamRole() : TeamRole::None;
}

// The role is kept nowhere else, so one that is set while there is no hero object is lost.
void setHeroRole(TeamRole role) {
    if (LandHero* hero = LogicHeroData::hero()) {
        hero->setTeamRole(role);
    }
}

} // namespace

LogicTeam::LogicTeam() = default;
LogicTeam::~LogicTeam() = default;

void LogicTeam::init() {
    registeFunc(&LogicTeam::onNearbyTeamListR);
    registeFunc(&LogicTeam::onCreateTeamR);
    registeFunc(&LogicTeam::onApplyJoinTeamR);
    registeFunc(&LogicTeam::onTeamInfo);
    registeFunc(&LogicTeam::onTeammateJoin);
    registeFunc(&LogicTeam::onTeammateLeave);
    registeFunc(&LogicTeam::onTeammateKick);
    registeFunc(&LogicTeam::onInviteJoinTeamR);
    registeFunc(&LogicTeam::onBeInviteJoinTeamRR);
    registeFunc(&LogicTeam::onBeInviteJoinTeam);
    // The message type is named here because the handler takes no parameter from which it could be
    // deduced.
    registeFunc<MSG_TEAM_DISMISS>(&LogicTeam::onTeamDismiss);
    registeFunc(&LogicTeam::onTeamInfoChanged);
    registeFunc(&LogicTeam::onTeammateEquipSkill);
    registeFunc(&LogicTeam::onTeamLeaderChange);
    registeFunc(&LogicTeam::onTeamFashionChanged);
    // One template serves three replies, so each registration has to name its own.
    registeFunc(&LogicTeam::onEnterAreaR<MSG_TEAM_ENTER_AREA_R>);
    registeFunc(&LogicTeam::onEnterAreaR<MSG_REQUEST_TRANSMIT_TO_R>);
    registeFunc(&LogicTeam::onEnterAreaR<MSG_ENTER_AREA_AFTER_SUCCESS_R>);

    subscribe(LogicArea::getSingleton(), LogicArea::kScreenPassed, {&LogicTeam::OnAreaEvent, this});
    subscribe(LogicArea::getSingleton(), LogicArea::kEntered, {&LogicTeam::onLedIntoArea, this});
    subscribe(LogicAttrib::getSingleton(), kAttrScreenId, {&LogicTeam::onChangeScene, this});
    subscribe(LogicLogin::getSingleton(), LogicLogin::kReconnected, {&LogicTeam::onReconnected, this});
}

void LogicTeam::reset() {
    resetTeammateInfo();
    m_retold = false;
    nearbyTeams.clear();
    searchResult.clear();
    invitations.clear();
    // The next checkChangeAi then sees a difference if this client is to drive the monsters, and
    // gives them their controllers.
    aiAuthority = false;
    // The list that the last role asked for will not come for this one: waiting for it would block the list for good.
    m_nearbyListDone = true;
}

// Members

bool LogicTeam::isCaptain() const {
    return heroRole() == TeamRole::Captain;
}

bool LogicTeam::haveTeam() const {
    return isCaptain() || heroRole() == TeamRole::Member;
}

// The pointer is borrowed from m_teammates. Don't keep it past a call that changes the team, as
// the entry that holds the player may be gone.
LandPlayer* LogicTeam::getTeamMemberPlayerByid(std::uint64_t roleId) const {
    const auto found =
        std::ranges::find_if(m_teammates, [&](const auto& mate) { return mate->getObjectId() == roleId; });
    return found == m_teammates.end() ? nullptr : found->get();
}

LandPlayer* LogicTeam::getTeamMemberPlayerByindex(int index) const {
    // cmp_less compares the signed index with the unsigned size by value; an index outside the
    // list gives null.
    return index >= 0 && std::cmp_less(index, m_teammates.size()) ? m_teammates[index].get() : nullptr;
}

std::vector<LandPlayer*> LogicTeam::getTeammates() const {
    std::vector<LandPlayer*> teammates;
    for (const auto& mate : m_teammates) {
        teammates.push_back(mate.get());
    }
    return teammates;
}

bool LogicTeam::isMyteamMember(const BattleEntity* entity) const {
    return entity && isMyteamMember(entity->getObjectId());
}

// Says whether the list has grown. The hero herself, a role that is already listed, a zero id and
// an unknown career are all turned away, and onTeammateJoin relies on that to announce nobody
// twice.
bool LogicTeam::addTeammateInfo(const TeammateInfo& info) {
    if (info.roleId == heroId() || isMyteamMember(info.roleId)) {
        return false;
    }
    if (info.roleId == 0) {
        engine::logWarning("skipped a teammate: it has no id");
        return false;
    }
    LogicEntityMgr& registry = *LogicEntityMgr::getSingleton();
    // A player whom the registry already knows is shared, so that the teammate and the figure in
    // view are one object and an update to either shows in both.
    engine::RefPtr<LandPlayer> player = registry.getPlayer(info.roleId);
    if (!player) {
        // It is registered when it comes into view.
        player = registry.createPlayer(info.roleId, info.career, kObjectPlayer, false, 0);
    }
    if (!player) {
        engine::logWarning("skipped teammate {}: career {} is not in the tables", info.roleId.get(),
                           static_cast<int>(info.career.get()));
        return false;
    }
    player->setSide(kSideHero);
    player->updateTeamInfo(info);
    player->setVisible(true);
    m_teammates.push_back(std::move(player));
    return true;
}

void LogicTeam::removeTeamateInfo(std::uint64_t roleId) {
    if (const LandPlayer* player = getTeamMemberPlayerByid(roleId)) {
        // The tip comes before the erase because the name is read from the player, whom the erase
        // may destroy. An id that isn't in the list changes nothing and shows nothing.
        if (StringUtil::isBlank(player->getName())) {
            toastText(kNamelessLeftText);
        } else {
            toastTip(kMemberLeftTip, player->getName());
        }
        std::erase_if(m_teammates, [&](const auto& mate) { return mate.get() == player; });
    }
}

// Besides ending a membership, this takes back the target and name that onCreateTeam stored ahead
// of a reply that turned out to be a refusal.
void LogicTeam::resetTeamInfo() {
    targetId = kAnyStage;
    teamId = 0;
    teamName = {};
    setHeroRole(TeamRole::None);
}

void LogicTeam::resetTeammateInfo() {
    m_teammates.clear();
    m_screens.clear();
}

void LogicTeam::clearTeam() {
    m_retold = false;
    resetTeamInfo();
    resetTeammateInfo();
}

// A hero in a team is told it again, as it stands, when her line comes back: those who left it while the line was
// silent are named, and she joins nothing. Who leads is in the teammates' records; none of them is her.
void LogicTeam::onReconnected() {
    // Marks the next team message as a retelling. A hero without a team leaves the mark off, so
    // that a later message counts as a real join.
    m_retold = haveTeam();
}

void LogicTeam::onTeamInfo(const MSG_TEAM_INFO& message) {
    const auto entries = message.entries();
    // The exchange stands first so that the mark is used up even when the hero has no team by now;
    // otherwise it would make a later join look like a retelling.
    const bool refresh = std::exchange(m_retold, false) && haveTeam();
    bool refreshLeft = false;
    std::map<std::uint64_t, int> screens;
    if (refresh) {
        // The ids are gathered first and removed afterwards, because removeTeamateInfo erases from
        // the list that this loop walks. With old teammates 3, 5 and 8 and a message that names 3
        // and 8, gone holds just 5.
        std::vector<std::uint64_t> gone;
        for (const auto& mate : m_teammates) {
            const std::uint64_t id = mate->getObjectId();
            if (std::ranges::none_of(entries, [&](const TeammateInfo& each) { return each.roleId == id; })) {
                gone.push_back(id);
            } else if (const auto screen = m_screens.find(id); screen != m_screens.end()) {
                // Keeps the last known screens of those who stay, since resetTeammateInfo below
                // empties m_screens. onChangeScene needs them to tell which screen a captain has
                // left.
                screens.insert(*screen);
            }
        }
        for (const std::uint64_t id : gone) {
            removeTeamateInfo(id);
        }
        refreshLeft = !gone.empty();
    }
    resetTeammateInfo();
    m_screens = std::move(screens);
    for (const TeammateInfo& member : entries) {
        addTeammateInfo(member);
    }
    const bool ledByAnother = std::ranges::any_of(entries, [](const TeammateInfo& each) { return each.captain != 0; });
    // In a retelling, a list in which nobody is marked as captain means that the hero leads. On a
    // first telling she is a member whatever the list says, as a team of her own begins in
    // onCreateTeamR.
    setHeroRole(refresh && !ledByAnother ? TeamRole::Captain : TeamRole::Member);
    targetId = message.targetAreaId;
    teamName = message.name;
    if (refresh) {
        // Comes after the role and the teammates are set, because onHasAI reads both. A retelling
        // ends here without kJoined or its tip.
        checkChangeAi();
        if (refreshLeft) {
            fireEvent(kMemberLeft);
        }
        fireEvent(kInfoChanged);
        return;
    }
    fireEvent(kJoined);
    toastTip(kJoinedTip, teamName.view());
}

void LogicTeam::onTeammateJoin(const MSG_TEAMMATE_JOIN& message) {
    if (!addTeammateInfo(message.member)) {
        return;
    }
    if (StringUtil::isBlank(message.member.name.view())) {
        toastText(kNamelessJoinedText);
    } else {
        toastTip(kMemberJoinedTip, message.member.name.view());
    }
    fireEvent(kMemberJoined);
}

void LogicTeam::onTeammateLeave(const MSG_TEAMMATE_LEAVE& message) {
    removeTeamateInfo(message.roleId);
    // It may have been driving the monsters in the captain's absence.
    checkChangeAi();
    fireEvent(kMemberLeft);
}

// The teammate goes at once, without waiting for an answer. If a kick message for the same role
// follows, removeTeamateInfo finds nobody and shows no second tip.
void LogicTeam::onKickTeammate(std::uint64_t roleId) {
    sendMsg(MSG_KICK_TEAMMATE{.roleId = roleId});
    removeTeamateInfo(roleId);
    fireEvent(kMemberKicked);
}

// Also told on a new connection to a hero who was put out while her line was silent, which she may have heard of.
void LogicTeam::onTeammateKick(const MSG_TEAMMATE_KICK& message) {
    if (message.roleId == heroId()) {
        if (!haveTeam()) {
            return;
        }
        // Cleared before the event, so that listeners already find the hero without a team.
        clearTeam();
        fireEvent(kMemberLeft);
        toastTip(kExpelledTip);
    } else {
        removeTeamateInfo(message.roleId);
        fireEvent(kMemberKicked);
    }
}

void LogicTeam::onLeaveTeam() {
    clearTeam();
    sendMsg(MSG_LEAVE_TEAM{});
    toastTip(kLeftTip);
    fireEvent(kLeft);
}

// Also told on a new connection to a hero whose team went while her line was silent, which she may have heard of.
void LogicTeam::onTeamDismiss() {
    if (!haveTeam()) {
        return;
    }
    clearTeam();
    toastTip(kDismissedTip);
    fireEvent(kDismissed);
}

void LogicTeam::onTeamLeaderChange(const MSG_TEAM_LEADER_CHANGE& message) {
    const auto roleOf = [&](std::uint64_t id) {
        return id == message.captainId ? TeamRole::Captain : TeamRole::Member;
    };
    // The hero may have left while this was on its way.
    if (haveTeam()) {
        setHeroRole(roleOf(heroId()));
    }
    for (const auto& mate : m_teammates) {
        mate->setTeamRole(roleOf(mate->getObjectId()));
    }
    // Has to follow both role updates: the right to drive the monsters depends on the hero's role
    // and on whether a present teammate is captain.
    checkChangeAi();
    fireEvent(kInfoChanged);
}

void LogicTeam::onTeammateEquipSkill(const MSG_TEAMMATE_EQUIP_SKILL& message) {
    if (LandPlayer* player = getTeamMemberPlayerByid(message.roleId)) {
        player->setSkillAt(message.skill.slot.get(), message.skill.skillId());
    }
}

void LogicTeam::onTeamFashionChanged(const MSG_TEAMMATE_DRESS_CHANGED& message) {
    if (LandPlayer* player = getTeamMemberPlayerByid(message.roleId)) {
        player->setFashionID(message.fashionId);
    }
}

// Name and target

bool LogicTeam::checkNameLength(std::string_view name) {
    // The limit counts bytes and not characters, so a name in a multi-byte encoding reaches it
    // with fewer letters. A name of exactly kMaxTeamNameBytes passes.
    if (name.size() > kMaxTeamNameBytes) {
        toastTip(kNameTooLongTip);
        return false;
    }
    withdrawTip(kNameTooLongTip);
    return true;
}

void LogicTeam::onCreateTeam(int target, std::string_view name) {
    if (checkNameLength(name)) {
        sendMsg(MSG_CREATE_TEAM{.targetAreaId = target, .name = name});
        // Stored before the answer, because onCreateTeamR takes only the result and the team's id
        // from the reply.
        targetId = target;
        teamName = name;
    }
}

void LogicTeam::onCreateTeamR(const MSG_CREATE_TEAM_R& reply) {
    if (!parseErrorCode(reply.result)) {
        resetTeamInfo();
        engine::logInfo("Create Team Error!");
        return;
    }
    teamId = reply.teamId;
    setHeroRole(TeamRole::Captain);
    fireEvent(kCreated);
}

void LogicTeam::onChangeTeamInfo(int target, std::string_view name) {
    // An unchanged name and target end here before the length is checked, so nothing is sent and
    // no tip appears.
    if ((target == targetId && name == teamName.view()) || !checkNameLength(name)) {
        return;
    }
    const MSG_CHANGE_TEAM_INFO request{.name = name, .targetAreaId = target};
    sendMsg(request);
    targetId = target;
    // Read back from the request, so that the stored name is in the form that was sent.
    teamName = request.name;
    fireEvent(kInfoChanged);
}

void LogicTeam::onTeamInfoChanged(const MSG_TEAM_INFO_CHANGE& message) {
    teamName = message.name;
    targetId = message.targetAreaId;
    fireEvent(kInfoChanged);
}

// A target counts only while the hero is in the city that its area belongs to; elsewhere, or
// without a row for it, the answer is kAnyStage.
int LogicTeam::getStageId() const {
    const auto* area = findRow<CDatasetAreaData>(targetId);
    return area && area->cityId == LogicMap::getSingleton()->getAreaId() ? targetId : kAnyStage;
}

bool LogicTeam::parseStageID(int id, std::string& name, std::string& difficulty) {
    const auto* area = id == kAnyStage ? nullptr : findRow<CDatasetAreaData>(id);
    // For a negative id the remainder is negative too, hence the lower check below. An id of 20103
    // gives 3 and the text 50071, while 20104 gives 4 and is rejected. Both output strings are
    // left untouched on failure.
    const int level = id % kDifficultyModulus;
    if ((id != kAnyStage && !area) || level < 0 || level >= std::ssize(kDifficultyTexts)) {
        return false;
    }
    name = area ? area->name : clientText(kAnyStageText);
    difficulty = clientText(kDifficultyTexts[static_cast<std::size_t>(level)]);
    return true;
}

// Finding and joining

void LogicTeam::onNearbyTeamList() {
    // A new request goes out only when the last list is complete, so the pages of two requests
    // can't mix. A call in between does nothing and keeps what has come so far.
    if (std::exchange(m_nearbyListDone, false)) {
        sendMsg(MSG_NEARBY_TEAM_LIST{});
        nearbyTeams.clear();
    }
}

void LogicTeam::onNearbyTeamListR(const MSG_NEARBY_TEAM_LIST_R& page) {
    const auto teams = page.entries();
    nearbyTeams.insert(nearbyTeams.end(), teams.begin(), teams.end());
    // The list comes in pages and an empty page ends it: pages of 10, 4 and 0 teams make 14
    // entries and one event.
    if (teams.empty()) {
        m_nearbyListDone = true;
        fireEvent(kNearbyListArrived);
    }
}

void LogicTeam::searchNearbyTeams(int target, std::string_view text) {
    // Filters a copy, so that nearbyTeams stays whole for the next search and for fastJoinTeam.
    searchResult = nearbyTeams;
    std::erase_if(searchResult, [&](const TeamSummary& team) {
        return (target != kAnyStage && team.targetAreaId != target) ||
               team.name.view().find(text) == std::string_view::npos;
    });
    fireEvent(kSearchDone);
}

void LogicTeam::onApplyJoinTeam(const TeamSummary& team) {
    sendMsg(MSG_APPLY_JOIN_TEAM{.teamId = team.teamId});
}

void LogicTeam::onApplyJoinTeamR(const MSG_APPLY_JOIN_TEAM_R& reply) {
    // Success needs no step here, since the role and the teammates are set when onTeamInfo comes.
    parseErrorCode(reply.result);
}

void LogicTeam::fastJoinTeam(int target) {
    // Takes the first team in the order of arrival whose target matches exactly. It looks only at
    // the list already loaded and asks for no new one.
    const auto team = std::ranges::find_if(nearbyTeams, [&](const auto& each) { return each.targetAreaId == target; });
    if (haveTeam()) {
        toastTip(kHasTeamTip);
    } else if (team == nearbyTeams.end()) {
        toastTip(kNoTeamFoundTip);
    } else {
        onApplyJoinTeam(*team);
    }
}

// Invitations

void LogicTeam::onInviteJoinTeam(std::uint64_t roleId) {
    sendMsg(MSG_INVITE_JOIN_TEAM{.roleId = roleId});
}

void LogicTeam::onInviteJoinTeamR(const MSG_INVITE_JOIN_TEAM_R& reply) {
    if (parseErrorCode(reply.result)) {
        fireEvent(kInvitationDelivered);
    }
}

void LogicTeam::onBeInviteJoinTeam(const MSG_BE_INVITE_JOIN_TEAM& message) {
    if (message.inviter.name.view().empty()) {
        return engine::logWarning("dropped an invitation to a team: it names nobody");
    }
    invitations.push_back(
        {.team = {.targetAreaId = message.targetAreaId, .name = message.teamName}, .inviter = message.inviter});
    fireEvent(kInvitationsChanged);
}

void LogicTeam::onBeInviteJoinTeamR(bool accept, std::uint64_t inviterRoleId) {
    sendMsg(MSG_BE_INVITE_JOIN_TEAM_R{.accepted = static_cast<std::uint8_t>(accept), .inviterId = inviterRoleId});
    // Invitations are added at the back, so the one taken off is the newest. The check matters
    // because pop_back on an empty vector is undefined.
    if (!invitations.empty()) {
        invitations.pop_back();
    }
    fireEvent(kInvitationsChanged);
}

void LogicTeam::onBeInviteJoinTeamRR(const MSG_BE_INVITE_JOIN_TEAM_R_R& reply) {
    if (parseErrorCode(reply.result)) {
        setHeroRole(TeamRole::Member);
        invitations.clear();
    }
}

// In a stage

void LogicTeam::onTeamEnterArea() {
    if (isCaptain()) {
        sendMsg(MSG_TEAM_ENTER_AREA{});
    } else {
        toastText(kNotCaptainText);
    }
}

template <class Reply>
void LogicTeam::onEnterAreaR(const Reply& reply) {
    // Only a refusal ends the transmission here; a success leaves it running.
    if (!parseErrorCode(reply.result)) {
        LogicMap::getSingleton()->noitifyTransmitOver();
    }
}

void LogicTeam::OnAreaEvent() {
    for (const auto& mate : m_teammates) {
        mate->setWaitingPortal(kNoPortal);
    }
}

void LogicTeam::onChangeScene(const RoleAttrChangeEventArgs& event) {
    if (event.objectId == heroId() || isMyteamMember(event.objectId)) {
        checkChangeAi();
    }
    // Notes the new screen and yields the old one. A role that wasn't in the map yields 0, so a
    // first report doesn't look like a departure from the hero's screen unless that is 0 as well.
    const int left = std::exchange(m_screens[event.objectId], event.value);
    // A captain who leaves the hero's stage for the town after its result takes the team with him, and her way there
    // follows.
    const LandPlayer* captain = getCaptain();
    const LogicMap& map = *LogicMap::getSingleton();
    // For example, with the hero on screen 40, a captain whose record goes from 40 to a town
    // screen sets off the tip, provided that she isn't in town herself and inStage is already
    // false.
    if (captain && captain->getObjectId() == event.objectId && captain->isInCity() && left == map.getScreenId() &&
        !map.isInCity() && !LogicArea::getSingleton()->inStage) {
        toastTip(kLedBackTip, captain->getName());
    }
}

// A member enters an area only where her captain leads the team.
void LogicTeam::onLedIntoArea(const EventEnterAreaArgs& entry) {
    const LandPlayer* captain = getCaptain();
    const auto* area = findRow<CDatasetAreaData>(entry.areaId);
    if (captain && area && isEnteredAsTeam(*area)) {
        toastTip(kLedIntoStageTip, captain->getName(), area->name);
    }
}

// Null for a hero who leads or has no team, so the tips about being led are shown to members only.
LandPlayer* LogicTeam::getCaptain() const {
    if (heroRole() != TeamRole::Member) {
        return nullptr;
    }
    const auto captain =
        std::ranges::find_if(m_teammates, [](const auto& mate) { return mate->getTeamRole() == TeamRole::Captain; });
    return captain == m_teammates.end() ? nullptr : captain->get();
}

// A hero who is alone or leads has the right at once. A member has it only if no teammate in a
// stage and online is captain or has a higher id. With hero 5 and present teammates 3 and 9 but no
// captain, 9 drives; once 9 leaves, the hero does. Clients that know the same members thus reach
// the same answer without asking each other.
bool LogicTeam::onHasAI() const {
    return !haveTeam() || isCaptain() || std::ranges::none_of(m_teammates, [](const auto& mate) {
        const bool present = !mate->isInCity() && mate->getOnlineState() == kOnline;
        return present && (mate->getTeamRole() == TeamRole::Captain || mate->getObjectId() > heroId());
    });
}

void LogicTeam::checkChangeAi() {
    onChangeAIStatus(onHasAI());
}

void LogicTeam::onChangeAIStatus(bool on) {
    // In town the call leaves aiAuthority as it was, so the next check made in a stage still sees
    // the difference and makes the switch.
    if (on == aiAuthority || LogicMap::getSingleton()->isInCity()) {
        return;
    }
    for (LandMonster* monster : LogicEntityMgr::getSingleton()->monsters) {
        // A monster for which isVulneraleObject holds gets the network controller even when this
        // client has the right to drive.
        if (on && !monster->isVulneraleObject()) {
            ControllerEntityAI::createMonsterAI(monster)->setReportMoves(true);
            // Ends what the monster was still doing, so that old actions don't run on beside its
            // new controller.
            monster->stopAllActions();
        } else {
            monster->attachController<ControllerNetPlayer>();
        }
        monster->setBufferTriggers(on);
    }
    // Set after the loop, once the monsters have been switched; the check at the top compares
    // against it and skips a repeated call.
    aiAuthority = on;
}
