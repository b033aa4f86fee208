// Teams: founding, finding, inviting and leaving, and taking a whole team into a stage. Scripted players accept every
// invitation, hand the captaincy to whoever joins them, and stay in town. Only a role whose client offers the team
// windows is made captain, since a captain is the one who leads, renames and leaves through them.
#pragma once

#include "devserver/core/Feature.h"
#include "engine/core/Subscription.h"
#include "net/messages/TeamMessages.h"

#include <chrono>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

struct Team {
    Role& captain() const { return *members.front(); }
    void tell(const _SMNET& message, const Role* except = nullptr) const;

    std::uint64_t id = 0;
    std::string name;
    int targetAreaId = 0;
    std::vector<Role*> members; // the captain first
    bool standing = false;      // it outlasts the last real player
    // Who led until his line was lost, and leads again when he is back within the hold.
    std::optional<RoleId> absentCaptain;
};

class Teams : public Feature {
public:
    // A playing client pulses every 30 s and waits ten for the echo before it counts its line as lost. A member's that
    // has sent nothing for this long is stopped, or its line is gone: the others would go on seeing her stand where she
    // was, so her connection is dropped as a lost one. One that goes to the background lets its line go by itself.
    static constexpr std::chrono::seconds kPulseLimit{40};

    explicit Teams(Server& server);

    // Null for a role without a team.
    static Team* of(const Role& role);

    void promote(Role& member);
    // Shows its teammates, who may be out of sight, the fashion that a role now wears.
    static void showFashion(const Role& role);

    void onWorldCreated() override;
    void onEnterGame(Role& role) override;
    void onConnectionLost(Role& role) override;
    void onReconnected(Role& role) override;
    void onLeaveGame(Role& role) override;
    void onTick(double seconds) override;
    // Teammates follow each other's level and fight power, wherever they are.
    void onAttributeChanged(Role& role, const AttributeChange& change) override;

private:
    void onList(Role& role, const MSG_NEARBY_TEAM_LIST&);
    void onCreate(Role& role, const MSG_CREATE_TEAM& request);
    void onApply(Role& role, const MSG_APPLY_JOIN_TEAM& request);
    void onInvite(Role& role, const MSG_INVITE_JOIN_TEAM& request);
    void onAnswer(Role& role, const MSG_BE_INVITE_JOIN_TEAM_R& answer);
    void onLeave(Role& role, const MSG_LEAVE_TEAM&) { leave(role); }
    void onKick(Role& role, const MSG_KICK_TEAMMATE& request);
    void onChange(Role& role, const MSG_CHANGE_TEAM_INFO& request);
    void onStart(Role& role, const MSG_TEAM_ENTER_AREA&);

    Team& found(Role& captain, std::string name, int targetAreaId);
    int checkInvitation(const Team* team, const Role* invitee) const;
    void join(Team& team, Role& role);
    // Tells a role that joins or comes back of the team and its members.
    static void describeTeam(const Team& team, Role& role);
    // A member back within the hold, by a reconnection or a new sign-in.
    void comeBack(Role& role);
    void leave(Role& role);
    void remove(Team& team, Role& role);
    // The heir who now leads, or null.
    Role* handOver(Role& role);
    // The first member but `outgoing` who may lead, with a connection unless `anyone`; null when there is none.
    Role* heirOf(const Team& team, const Role* outgoing, bool anyone) const;
    bool canLead(const Role& role) const { return role.level() >= m_teamsLevel; }
    bool isScripted(const Role& role) const;

    std::list<Team> m_teams;
    std::vector<engine::Subscription> m_subscriptions;
    int m_teamsLevel = 0; // from which the client offers the team windows
};

} // namespace devserver
