// The hero's team: up to three roles that enter stages together. It holds an entity for each other member, the teams
// nearby and the invitations received, and decides whether this client drives the monsters.
#pragma once

#include "engine/core/RefPtr.h"
#include "logic/Logic.h"
#include "net/messages/TeamMessages.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class BattleEntity;
class LandPlayer;
struct EventEnterAreaArgs;
struct RoleAttrChangeEventArgs;

struct InviterInfo {
    TeamSummary team; // only its target and name are known
    RoleNameCard inviter;
};

class LogicTeam : public LogicNet<LogicTeam> {
public:
    enum Event {
        kCreated = 1,
        kNearbyListArrived = 2,
        kJoined = 3,
        kMemberJoined = 4,
        kMemberLeft = 5, // also when the hero is expelled
        kMemberKicked = 6,
        kMemberOnlineChanged = 7, // fired by the friends module
        kInvitationDelivered = 8,
        kInvitationsChanged = 9,
        kDismissed = 10,
        kInfoChanged = 11, // the target, the name or the captain
        kSearchDone = 12,
        kLeft = 13, // the hero left by herself
    };

    static constexpr int kAnyStage = 0;

    LogicTeam();
    ~LogicTeam() override;

    void init() override;
    void reset() override;
    void destory() override { reset(); }

    bool isCaptain() const;
    bool haveTeam() const;
    // The other members. Both give null when there is no such teammate.
    LandPlayer* getTeamMemberPlayerByid(std::uint64_t roleId) const;
    LandPlayer* getTeamMemberPlayerByindex(int index) const;
    std::vector<LandPlayer*> getTeammates() const;
    // The teammate who leads the hero; null when the hero leads or has no team.
    LandPlayer* getCaptain() const;
    bool isMyteamMember(std::uint64_t roleId) const { return getTeamMemberPlayerByid(roleId) != nullptr; }
    bool isMyteamMember(const BattleEntity* entity) const;

    // The team's target while it is a stage of the hero's town, else kAnyStage.
    int getStageId() const;
    // False for a stage without a row, and, with the name set, for one whose id names no difficulty.
    static bool parseStageID(int id, std::string& name, std::string& difficulty);
    // Tells the player when the name is too long.
    static bool checkNameLength(std::string_view name);

    // The captain drives the monsters; without it, the member present with the greatest role id.
    bool onHasAI() const;
    void checkChangeAi();

    // Nothing while the last list is still arriving.
    void onNearbyTeamList();
    void searchNearbyTeams(int target, std::string_view text);
    void onCreateTeam(int target, std::string_view name);
    void onApplyJoinTeam(const TeamSummary& team);
    void fastJoinTeam(int target);
    void onInviteJoinTeam(std::uint64_t roleId);
    // Answers the newest invitation.
    void onBeInviteJoinTeamR(bool accept, std::uint64_t inviterRoleId);
    void onTeamEnterArea();
    // These three get no reply, and take effect as they are sent.
    void onChangeTeamInfo(int target, std::string_view name);
    void onKickTeammate(std::uint64_t roleId);
    void onLeaveTeam();

    std::vector<TeamSummary> nearbyTeams;
    std::vector<TeamSummary> searchResult;
    std::vector<InviterInfo> invitations; // the newest last
    int targetId = kAnyStage;
    std::uint64_t teamId = 0; // known only to the team's founder
    TeamName teamName;
    bool aiAuthority = false; // this client drives the monsters of the scene

private:
    void onNearbyTeamListR(const MSG_NEARBY_TEAM_LIST_R& page);
    void onCreateTeamR(const MSG_CREATE_TEAM_R& reply);
    void onApplyJoinTeamR(const MSG_APPLY_JOIN_TEAM_R& reply);
    void onReconnected();
    void onTeamInfo(const MSG_TEAM_INFO& message);
    void onTeammateJoin(const MSG_TEAMMATE_JOIN& message);
    void onTeammateLeave(const MSG_TEAMMATE_LEAVE& message);
    void onTeammateKick(const MSG_TEAMMATE_KICK& message);
    void onInviteJoinTeamR(const MSG_INVITE_JOIN_TEAM_R& reply);
    void onBeInviteJoinTeamRR(const MSG_BE_INVITE_JOIN_TEAM_R_R& reply);
    void onBeInviteJoinTeam(const MSG_BE_INVITE_JOIN_TEAM& message);
    void onTeamDismiss();
    void onTeamInfoChanged(const MSG_TEAM_INFO_CHANGE& message);
    void onTeammateEquipSkill(const MSG_TEAMMATE_EQUIP_SKILL& message);
    void onTeamLeaderChange(const MSG_TEAM_LEADER_CHANGE& message);
    void onTeamFashionChanged(const MSG_TEAMMATE_DRESS_CHANGED& message);
    // For every way into an area, with or without a team.
    template <class Reply>
    void onEnterAreaR(const Reply& reply);

    void OnAreaEvent();
    void onChangeScene(const RoleAttrChangeEventArgs& event);
    void onLedIntoArea(const EventEnterAreaArgs& entry);
    void onChangeAIStatus(bool on);

    // False for the hero, one already in the team, and a record without an id or of a career that the tables lack.
    bool addTeammateInfo(const TeammateInfo& info);
    void removeTeamateInfo(std::uint64_t roleId);
    void resetTeamInfo();
    void resetTeammateInfo();
    void clearTeam();

    std::vector<engine::RefPtr<LandPlayer>> m_teammates;
    std::map<std::uint64_t, int> m_screens; // by role id, where each member was last told to be
    bool m_retold = false;                  // the team that the hero is in is to be told again
    bool m_nearbyListDone = true;
};
