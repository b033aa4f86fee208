#include "devserver/features/Teams.h"

#include "data/TableSet.h"
#include "data/records/GuideRecords.h"
#include "devserver/core/Server.h"
#include "devserver/features/Maps.h"
#include "devserver/features/Skills.h"
#include "devserver/features/Stages.h"
#include "devserver/features/Townsfolk.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "net/TeamCodes.h"
#include "net/messages/RoleMessages.h"
#include "util/StringUtil.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>

namespace devserver {
namespace {

constexpr int kResultRefused = 1;
constexpr int kScriptedTeamTarget = 20201;

struct Membership {
    Team* team = nullptr;
    std::map<RoleId, std::uint64_t> invitations; // by inviter, the id of the team that it asked the role into
    // While its line is lost: when the hold ends. A role whose player signs in again before then keeps its seat in
    // the team, out of the game, until it enters again or the hold ends.
    std::optional<ServerClock::Duration> heldUntil;
    engine::Subscription seatKept;
    // It was in a team that it has since left, or that left it; its client may not have heard.
    bool leftTeam = false;
    bool putOut = false; // that team's captain removed it
};

// Without a connection: its line is lost, or it waits out of the game for its player to sign in again.
bool isAbsent(const Role& role) {
    return role.isAway() || role.state<Membership>().seatKept;
}

bool opensTeams(const CDatasetModule_toggleData& row) {
    std::vector<std::string> entries;
    StringUtil::splitstr(row.slots, ';', entries);
    return std::ranges::any_of(entries, [](const std::string& entry) {
        std::vector<std::string> pieces;
        StringUtil::split(entry, "|", pieces);
        return pieces.size() == 2 && pieces[1] == "MODULE_NEARBY_TEAM";
    });
}

// The lowest level at which the client's unlock table offers the team windows; 0 when they open by a task, or are not
// locked at all. The newbie guide is over long before that level.
int teamsLevelOf(TableSet& tables) {
    std::optional<int> level;
    for (const auto& row : tables.allRows<CDatasetModule_toggleData>()) {
        if (!opensTeams(row)) {
            continue;
        }
        if (row.kind == UnlockKind::MainTask) {
            return 0;
        }
        level = std::min(level.value_or(row.threshold), row.threshold);
    }
    return level.value_or(0);
}

// What the team windows show of a member besides its looks: its level, and the figures that make up its fight power.
bool isShownToTeammates(EDT_ATTRIBUTE attribute) {
    const auto* field = std::ranges::find(kFightAttributeFields, attribute, &FightAttributeField::attribute);
    return attribute == kAttrLevel ||
           (field != kFightAttributeFields.end() && attribute != kAttrHp && attribute != kAttrMp);
}

bool isInTown(const Role& role) {
    const MapInstance* instance = Maps::instanceOf(role);
    return instance && instance->isTown();
}

TeamRole rankOf(const Role& role) {
    const Team* team = Teams::of(role);
    if (!team) {
        return TeamRole::None;
    }
    return &team->captain() == &role ? TeamRole::Captain : TeamRole::Member;
}

Team* teamLedBy(const Role& role) {
    return rankOf(role) == TeamRole::Captain ? Teams::of(role) : nullptr;
}

TeammateInfo describe(const Role& role) {
    TeammateInfo info{.roleId = role.id(),
                      .name = role.name,
                      .career = role.career(),
                      .level = static_cast<std::int16_t>(role.level()),
                      .attributes = role.fightAttributes(),
                      .weapon = role.weapon,
                      .fashionId = role.fashionId,
                      .online = static_cast<std::uint8_t>(!isAbsent(role)),
                      .captain = static_cast<std::uint8_t>(rankOf(role) == TeamRole::Captain)};
    for (const SkillInfoSSB& skill : Skills::equipped(role)) {
        info.skills.add(skill);
    }
    return info;
}

// By this and the next the clients agree on which of them drives the monsters.
MSG_ROLE_ATTRIBUTE whereabouts(const Role& role) {
    MSG_ROLE_ATTRIBUTE message{.roleId = role.id()};
    message.add({kAttrScreenId, role.position.mapId.get()});
    return message;
}

// Whether its connection is there. A teammate without one is left out by the team portal and the monsters' driver.
MSG_ROLE_LOGINOUT_STATE presenceOf(const Role& role) {
    return {.roleId = role.id(), .state = isAbsent(role) ? OnlineState::Busy : OnlineState::Online};
}

void tellTeammates(const Role& role, const _SMNET& message) {
    if (const Team* team = Teams::of(role)) {
        team->tell(message, &role);
    }
}

int checkJoining(const Team* team, const Role& role) {
    if (Teams::of(role)) {
        return kTeamAlreadyJoined;
    }
    if (!team) {
        return kTeamNotFound;
    }
    return team->members.size() < kMaxTeamSize ? int{kResultOk} : kTeamFull;
}

// Those who cannot follow the captain, because they are in another battle.
std::vector<RoleId> absentees(const Team& team) {
    std::vector<RoleId> absent;
    for (const Role* member : team.members) {
        const MapInstance* instance = Maps::instanceOf(*member);
        if (instance && !instance->isTown() && instance != Maps::instanceOf(team.captain())) {
            absent.push_back(member->id());
        }
    }
    return absent;
}

std::vector<Role*> partyOf(Role& role) {
    const Team* team = Teams::of(role);
    if (!team) {
        return {&role};
    }
    if (!teamLedBy(role)) {
        return {};
    }
    if (const auto absent = absentees(*team); !absent.empty()) {
        role.sendPages(MSG_ROLE_NOT_IN_ENTRANCE{}, absent);
        return {};
    }
    std::vector<Role*> party = team->members;
    std::erase_if(party, [](const Role* member) { return !member->client(); });
    return party;
}

const FeatureRegistration<Teams> registration(Phase::Social);

} // namespace

void Team::tell(const _SMNET& message, const Role* except) const {
    sendToEach(members, message, except);
}

Teams::Teams(Server& server) : Feature(server), m_teamsLevel(teamsLevelOf(server.tables())) {
    handle(&Teams::onList);
    handle(&Teams::onCreate);
    handle(&Teams::onApply);
    handle(&Teams::onInvite);
    handle(&Teams::onAnswer);
    handle(&Teams::onLeave);
    handle(&Teams::onKick);
    handle(&Teams::onChange);
    handle(&Teams::onStart);

    server.feature<Stages>().setPartyRule(partyOf);
    server.feature<Stages>().setLeaderRule([](const Role& role) { return rankOf(role) != TeamRole::Member; });
    auto& maps = server.feature<Maps>();
    m_subscriptions.push_back(
        maps.describing.connect([](const Role& role, NearbyRoleInfo& info) { info.teamRole = rankOf(role); }));
    // Told when the role sets off, not when its map has loaded: a teammate who loads first would take the monsters.
    m_subscriptions.push_back(
        maps.roleSent.connect([](Role& role, MapInstance&) { tellTeammates(role, whereabouts(role)); }));
    m_subscriptions.push_back(server.feature<Skills>().skillEquipped.connect([](Role& role, const SkillInfoSSB& skill) {
        tellTeammates(role, MSG_TEAMMATE_EQUIP_SKILL{.roleId = role.id(), .skill = skill});
    }));
}

Team* Teams::of(const Role& role) {
    return role.state<Membership>().team;
}

void Teams::showFashion(const Role& role) {
    tellTeammates(role, MSG_TEAMMATE_DRESS_CHANGED{.roleId = role.id(), .fashionId = role.fashionId});
}

bool Teams::isScripted(const Role& role) const {
    return !role.isPlaying() && server().feature<Townsfolk>().includes(role);
}

void Teams::onWorldCreated() {
    found(*server().feature<Townsfolk>().roles().back(), "Shield Wall", kScriptedTeamTarget).standing = true;
}

// Founding and joining

Team& Teams::found(Role& captain, std::string name, int targetAreaId) {
    Team& team = m_teams.emplace_back(Team{server().newId(), std::move(name), targetAreaId, {&captain}});
    captain.change<Membership>().team = &team;
    return team;
}

void Teams::onList(Role& role, const MSG_NEARBY_TEAM_LIST&) {
    std::vector<TeamSummary> teams;
    for (const Team& team : m_teams) {
        teams.push_back({.teamId = team.id,
                         .targetAreaId = team.targetAreaId,
                         .name = team.name,
                         .memberCount = static_cast<std::int16_t>(team.members.size()),
                         .captainName = team.captain().name});
    }
    role.sendPages(MSG_NEARBY_TEAM_LIST_R{}, teams);
    role.send(MSG_NEARBY_TEAM_LIST_R{});
}

void Teams::onCreate(Role& role, const MSG_CREATE_TEAM& request) {
    if (of(role) || request.name.view().size() > kMaxTeamNameBytes) {
        role.send(MSG_CREATE_TEAM_R{.result = of(role) ? kTeamAlreadyJoined : kResultRefused});
        return;
    }
    role.send(
        MSG_CREATE_TEAM_R{.result = kResultOk, .teamId = found(role, request.name.str(), request.targetAreaId).id});
}

void Teams::onApply(Role& role, const MSG_APPLY_JOIN_TEAM& request) {
    const auto wanted = std::ranges::find(m_teams, request.teamId.get(), &Team::id);
    Team* team = wanted == m_teams.end() ? nullptr : &*wanted;
    const int result = checkJoining(team, role);
    role.send(MSG_APPLY_JOIN_TEAM_R{.result = result});
    if (result == kResultOk) {
        join(*team, role);
    }
}

int Teams::checkInvitation(const Team* team, const Role* invitee) const {
    if (!invitee || !(invitee->isPlaying() || isScripted(*invitee))) {
        return kTeamInviteeAway;
    }
    return of(*invitee) ? kTeamInviteeTaken : checkJoining(team, *invitee);
}

void Teams::onInvite(Role& role, const MSG_INVITE_JOIN_TEAM& request) {
    Team* team = of(role);
    Role* invitee = server().accounts().findRole(request.roleId.get());
    const int result = checkInvitation(team, invitee);
    role.send(MSG_INVITE_JOIN_TEAM_R{.result = result});
    if (result != kResultOk) {
        return;
    }
    if (isScripted(*invitee)) {
        join(*team, *invitee);
        return;
    }
    invitee->change<Membership>().invitations[role.id()] = team->id;
    invitee->send(MSG_BE_INVITE_JOIN_TEAM{
        .inviter = role.nameCard(), .teamName = team->name, .targetAreaId = team->targetAreaId});
}

// Into the team that the invitation named, which the inviter may have left since.
void Teams::onAnswer(Role& role, const MSG_BE_INVITE_JOIN_TEAM_R& answer) {
    auto& invitations = role.change<Membership>().invitations;
    const auto invitation = invitations.find(answer.inviterId);
    const std::uint64_t teamId = invitation == invitations.end() ? 0 : invitation->second;
    if (invitation != invitations.end()) {
        invitations.erase(invitation);
    }
    if (answer.accepted == 0) {
        return;
    }
    const auto invited = std::ranges::find(m_teams, teamId, &Team::id);
    Team* team = teamId == 0 || invited == m_teams.end() ? nullptr : &*invited;
    const int result = checkJoining(team, role);
    role.send(MSG_BE_INVITE_JOIN_TEAM_R_R{.result = result});
    if (result == kResultOk) {
        join(*team, role);
    }
}

void Teams::describeTeam(const Team& team, Role& role) {
    MSG_TEAM_INFO info{.targetAreaId = team.targetAreaId, .name = team.name};
    for (const Role* member : team.members) {
        if (member != &role) {
            info.add(describe(*member));
        }
    }
    role.send(info);
    if (&team.captain() == &role) {
        role.send(MSG_TEAM_LEADER_CHANGE{.captainId = role.id()});
    }
    for (const Role* member : team.members) {
        if (member == &role) {
            continue;
        }
        role.send(whereabouts(*member));
        if (isAbsent(*member)) {
            role.send(presenceOf(*member));
        }
    }
}

void Teams::join(Team& team, Role& role) {
    describeTeam(team, role);
    team.members.push_back(&role);
    role.change<Membership>() = {.team = &team};
    team.tell(MSG_TEAMMATE_JOIN{.member = describe(role)}, &role);
    team.tell(whereabouts(role), &role);
    if (isScripted(team.captain())) {
        handOver(team.captain());
    }
}

// Leading

void Teams::promote(Role& member) {
    if (Team* team = of(member)) {
        std::iter_swap(team->members.begin(), std::ranges::find(team->members, &member));
        team->tell(MSG_TEAM_LEADER_CHANGE{.captainId = member.id()});
    }
}

// If the role is a captain, the next member with a connection who may lead takes its place.
Role* Teams::handOver(Role& role) {
    const Team* team = teamLedBy(role);
    Role* heir = team ? heirOf(*team, &role, false) : nullptr;
    if (heir) {
        promote(*heir);
    }
    return heir;
}

Role* Teams::heirOf(const Team& team, const Role* outgoing, bool anyone) const {
    const auto heir = std::ranges::find_if(team.members, [&](const Role* each) {
        return each != outgoing && (anyone || each->client()) && canLead(*each);
    });
    return heir == team.members.end() ? nullptr : *heir;
}

// The captaincy goes to a member who is there, and comes back with its captain.
void Teams::onConnectionLost(Role& role) {
    role.change<Membership>().heldUntil = server().clock().elapsed() + Server::kReconnectPeriod;
    Team* team = of(role);
    if (handOver(role)) {
        team->absentCaptain = role.id();
    }
    tellTeammates(role, presenceOf(role));
}

// What the team did while the line was silent went down it unseen: a teammate who left, joined or took the lead, or
// the team's end. The client is told the team as it stands, as on a relaunch.
void Teams::onReconnected(Role& role) {
    auto& membership = role.change<Membership>();
    membership.heldUntil.reset();
    if (const Team* team = of(role)) {
        describeTeam(*team, role);
    } else if (std::exchange(membership.leftTeam, false)) {
        // A member whom the captain put out was removed from a team that goes on: it was not dismissed.
        if (std::exchange(membership.putOut, false)) {
            role.send(MSG_TEAMMATE_KICK{.roleId = role.id()});
        } else {
            role.send(MSG_TEAM_DISMISS{});
        }
    }
    comeBack(role);
}

// A new sign-in that takes over a held role ends its game, but not its seat: the player has come back, on a relaunched
// or reconnected client, and finds the team when the role enters again. The hold that ends takes the seat with it.
void Teams::onLeaveGame(Role& role) {
    auto& membership = role.change<Membership>();
    membership.invitations.clear();
    const ServerClock::Duration now = server().clock().elapsed();
    if (!of(role) || !membership.heldUntil || now >= *membership.heldUntil) {
        membership.heldUntil.reset();
        leave(role);
        return;
    }
    membership.seatKept = server().clock().after(*membership.heldUntil - now, [this, &role] {
        role.change<Membership>().seatKept.reset();
        if (!role.isPlaying()) {
            leave(role);
        }
    });
}

void Teams::onTick(double /*seconds*/) {
    const std::int64_t now = engine::Clock::steadyMilliseconds();
    std::vector<Role*> silent;
    for (const Team& team : m_teams) {
        for (Role* member : team.members) {
            const Client* client = member->client();
            if (client && team.members.size() > 1 &&
                std::chrono::milliseconds(now - client->lastHeard()) >= kPulseLimit) {
                silent.push_back(member);
            }
        }
    }
    for (Role* member : silent) {
        engine::logInfo("development server: {} ({}) has sent nothing for {} s; the connection is dropped",
                        member->name, member->id(), kPulseLimit.count());
        server().dropConnection(*member);
    }
}

void Teams::onEnterGame(Role& role) {
    auto& membership = role.change<Membership>();
    membership.heldUntil.reset();
    if (!std::exchange(membership.seatKept, {}) || !of(role)) {
        return;
    }
    describeTeam(*of(role), role);
    comeBack(role);
}

void Teams::comeBack(Role& role) {
    Team* team = of(role);
    if (!team) {
        return;
    }
    tellTeammates(role, presenceOf(role));
    if (team->absentCaptain == role.id()) {
        team->absentCaptain.reset();
        promote(role);
    }
}

// In a stage its screen tells her companions her health. In town the team is told it: healed on her way back from a
// fall, she would otherwise lie on in her teammates' windows there.
void Teams::onAttributeChanged(Role& role, const AttributeChange& change) {
    if (isShownToTeammates(change.attribute) || (change.attribute == kAttrHp && isInTown(role))) {
        tellTeammates(role, MSG_ROLE_ATTRIBUTE{.roleId = role.id()}.assign(
                                std::array{AttrTypeValueSSB{change.attribute, change.after}}));
    }
}

void Teams::onChange(Role& role, const MSG_CHANGE_TEAM_INFO& request) {
    if (Team* team = teamLedBy(role); team && request.name.view().size() <= kMaxTeamNameBytes) {
        team->name = request.name.str();
        team->targetAreaId = request.targetAreaId;
        team->tell(MSG_TEAM_INFO_CHANGE{.name = team->name, .targetAreaId = team->targetAreaId}, &role);
    }
}

void Teams::onStart(Role& role, const MSG_TEAM_ENTER_AREA&) {
    const Team* team = teamLedBy(role);
    const MapInstance* instance = Maps::instanceOf(role);
    int result = team ? kResultRefused : kTeamNotCaptain;
    if (team && instance && instance->isTown()) {
        result = server().feature<Stages>().enter(role, team->targetAreaId);
    }
    role.send(MSG_TEAM_ENTER_AREA_R{.result = result});
}

// Leaving

void Teams::onKick(Role& role, const MSG_KICK_TEAMMATE& request) {
    Team* team = teamLedBy(role);
    Role* member = server().accounts().findRole(request.roleId.get());
    if (team && member && member != &role && of(*member) == team) {
        team->tell(MSG_TEAMMATE_KICK{.roleId = member->id()}, &role);
        remove(*team, *member);
        member->change<Membership>().putOut = true;
    }
}

void Teams::leave(Role& role) {
    if (Team* team = of(role)) {
        handOver(role);
        team->tell(MSG_TEAMMATE_LEAVE{.roleId = role.id()}, &role);
        remove(*team, role);
    }
}

// A team whose captain goes without an heir is dismissed, unless it is a scripted player's.
void Teams::remove(Team& team, Role& role) {
    const bool leaderless = &team.captain() == &role;
    std::erase(team.members, &role);
    role.change<Membership>().team = nullptr;
    role.change<Membership>().leftTeam = true;
    role.change<Membership>().putOut = false;
    if (team.absentCaptain == role.id()) {
        team.absentCaptain.reset();
    }
    Role* heir = leaderless && team.standing ? heirOf(team, nullptr, true) : nullptr;
    if (team.members.empty() || (leaderless && !heir)) {
        team.tell(MSG_TEAM_DISMISS{});
        for (Role* member : team.members) {
            member->change<Membership>().team = nullptr;
            member->change<Membership>().leftTeam = true;
        }
        m_teams.remove_if([&](const Team& each) { return &each == &team; });
    } else if (heir) {
        promote(*heir);
    }
}

} // namespace devserver
