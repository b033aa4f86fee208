/*
 * Follows teams through founding, invitations, lost lines and departures. The helpers bring
 * players of chosen levels together by the same messages that a client sends, and the tests then
 * watch what the remaining members are told and which team the server has for a role. A player
 * whose line drops keeps the seat for a while, the hold, and much here turns on who leads
 * meanwhile and what happens when it runs out. Time passes by advancing the server's clock,
 * followed by a server step where the hold must end.
 */
#include "devserver/features/Teams.h"

#include "data/TableSet.h"
#include "data/records/WorldRecords.h"
#include "devserver/core/Server.h"
#include "devserver/features/Stages.h"
#include "net/TeamCodes.h"
#include "net/messages/MapMessages.h"
#include "net/messages/RoleMessages.h"
#include "net/messages/TeamMessages.h"
#include "tests/support/ScriptedClient.h"
#include "tests/support/ServerTest.h"

#include <chrono>
#include <fmt/format.h>
#include <map>
#include <optional>
#include <vector>

using namespace devserver;

namespace {

using namespace std::chrono_literals;
using testing::IsEmpty;
using testing::SizeIs;

constexpr int kTeamsLevel = 7; // from which the sample content offers the team windows
constexpr int kWarren = 20201;

class TeamsTest : public ServerTest {
protected:
    // The counter gives each player of a test a different name, since a taken role name is
    // refused. The inbox is cleared last, so that messages from the arrival and from setting the
    // level are not mistaken for later ones.
    ScriptedClient player(int level) {
        auto client = ScriptedClient::newPlayer(server(), fmt::format("Player{}", ++m_players));
        client.role().set(kAttrLevel, level);
        client.clearInbox();
        return client;
    }

    // A failed ASSERT leaves this helper but not the test that called it, so the test runs on with
    // the failure recorded.
    static void found(ScriptedClient& captain, std::string_view name = "Owls") {
        const auto reply = captain.ask<MSG_CREATE_TEAM_R>(MSG_CREATE_TEAM{.targetAreaId = kWarren, .name = name});
        ASSERT_EQ(reply.result, kResultOk);
    }

    // Waiting for the guest's message means that the invitation has arrived before anyone answers
    // it.
    static void invite(ScriptedClient& inviter, ScriptedClient& guest) {
        const auto sent = inviter.ask<MSG_INVITE_JOIN_TEAM_R>(MSG_INVITE_JOIN_TEAM{.roleId = guest.role().id()});
        ASSERT_EQ(sent.result, kResultOk);
        guest.await<MSG_BE_INVITE_JOIN_TEAM>();
    }

    // The answer names the inviter and not the team; which team it leads to is settled by the
    // invitation itself.
    static int accept(ScriptedClient& guest, const ScriptedClient& inviter) {
        const MSG_BE_INVITE_JOIN_TEAM_R answer{.accepted = 1, .inviterId = inviter.role().id()};
        return guest.ask<MSG_BE_INVITE_JOIN_TEAM_R_R>(answer).result;
    }

    static void bringIn(ScriptedClient& captain, ScriptedClient& guest) {
        invite(captain, guest);
        ASSERT_EQ(accept(guest, captain), kResultOk);
    }

private:
    int m_players = 0;
};

TEST_F(TeamsTest, TheCaptaincyPassesOnlyToAMemberWhoCanOpenTheTeamWindows) {
    struct Case {
        std::vector<int> memberLevels; // in the order of joining
        std::optional<std::size_t> heir;
    };
    // With levels {1, 7} the captaincy passes over the first to join and goes to index 1. With {6,
    // 1} nobody reaches level 7, so there is no heir and the team is dissolved.
    const Case cases[] = {
        {{kTeamsLevel, 1}, 0},
        {{1, kTeamsLevel}, 1},
        {{1}, std::nullopt},
        {{kTeamsLevel - 1, 1}, std::nullopt},
    };
    for (const Case& each : cases) {
        auto captain = player(kTeamsLevel);
        found(captain);
        std::vector<ScriptedClient> members;
        for (const int level : each.memberLevels) {
            members.push_back(player(level));
            bringIn(captain, members.back());
        }
        // Drops what the first member heard while the others joined, so that the next messages
        // come from the captain's leaving.
        members.front().clearInbox();
        captain.send(MSG_LEAVE_TEAM{});
        if (each.heir) {
            const Role& heir = members[*each.heir].role();
            EXPECT_EQ(members.front().await<MSG_TEAM_LEADER_CHANGE>().captainId, heir.id());
            // Addresses are compared because the captain must be that very role and not one that
            // merely looks the same.
            EXPECT_EQ(&Teams::of(heir)->captain(), &heir);
        } else {
            members.front().await<MSG_TEAM_DISMISS>();
            for (const ScriptedClient& member : members) {
                EXPECT_EQ(Teams::of(member.role()), nullptr) << member.role().level();
            }
        }
    }
}

TEST_F(TeamsTest, AnAwayCaptainWhomNobodyCanSucceedKeepsTheTeamUntilTheHoldRunsOut) {
    auto captain = player(kTeamsLevel);
    found(captain);
    auto rookie = player(1);
    bringIn(captain, rookie);
    rookie.clearInbox();

    captain.loseLine();
    const auto away = rookie.takeAll<MSG_ROLE_LOGINOUT_STATE>();
    ASSERT_THAT(away, SizeIs(1));
    EXPECT_EQ(away[0].roleId, captain.role().id());
    // A lost line shows as busy while the hold lasts. The level 1 rookie cannot lead, so no change
    // of captain is announced.
    EXPECT_EQ(away[0].state, OnlineState::Busy);
    EXPECT_THAT(rookie.takeAll<MSG_TEAM_LEADER_CHANGE>(), IsEmpty());

    // Coming back within the hold ends it, so the second loss below starts a new one.
    auto back = ScriptedClient::reentering(server(), captain.role());
    EXPECT_EQ(rookie.await<MSG_ROLE_LOGINOUT_STATE>().state, OnlineState::Online);
    EXPECT_EQ(&Teams::of(rookie.role())->captain(), &captain.role());

    back.loseLine();
    server().clock().advance(10min);
    // Moving the clock does not run the server; the step is what lets it find that the hold is
    // over.
    server().step();
    rookie.await<MSG_TEAM_DISMISS>();
    auto other = player(kTeamsLevel);
    found(other, "Larks");
    invite(other, rookie);
    // Joining another team proves that the dissolved one has let go of the rookie.
    EXPECT_EQ(accept(rookie, other), kResultOk);
}

// A relaunched or reconnected client signs in afresh, which takes over the held role: its player is back, and so is
// its seat, with the captaincy that it held.
TEST_F(TeamsTest, APlayerWhoSignsInAgainWithinTheHoldFindsTheTeamAsHeLeftIt) {
    struct Case {
        const char* name;
        bool captainReturns;
        // Level 1 means that the member can never lead, while the teams level means that the
        // captaincy passes to him during the captain's absence.
        int memberLevel;
        bool lineSeenLost; // or the old connection is still there when the new one signs in
    };
    const Case cases[] = {
        {"a member whose line was lost", false, 1, true},
        {"a member whose old line is still open", false, 1, false},
        {"a captain whom nobody can succeed", true, 1, true},
        {"a captain whose member led while he was away", true, kTeamsLevel, true},
        {"a captain whose old line is still open", true, kTeamsLevel, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        auto captain = player(kTeamsLevel);
        found(captain);
        auto member = player(each.memberLevel);
        bringIn(captain, member);
        ScriptedClient& leaving = each.captainReturns ? captain : member;
        ScriptedClient& staying = each.captainReturns ? member : captain;
        // The role belongs to the server and outlasts the connection, so this reference stays good
        // after the line is lost.
        Role& returning = leaving.role();
        if (each.lineSeenLost) {
            leaving.loseLine();
            server().clock().advance(20s);
        }
        // Clearing after the loss drops the notice of it, so what is checked below was sent from
        // the new sign-in onwards.
        staying.clearInbox();

        ScriptedClient relaunched(server());
        relaunched.logIn(returning.account());
        if (!each.lineSeenLost) {
            EXPECT_TRUE(leaving.awaitClose()) << "the old client is told and let go";
        }
        // Signing in does not yet take the seat back. These seconds stand for a player lingering
        // before he enters the game, and the seat must survive them too.
        server().clock().advance(20s);
        relaunched.enterGame(returning);
        const auto info = relaunched.await<MSG_TEAM_INFO>();
        // The list holds the teammates without the player who receives it, so a team of two gives
        // one entry.
        ASSERT_THAT(info.entries(), SizeIs(1));
        EXPECT_EQ(info.entries()[0].roleId, staying.role().id());
        EXPECT_EQ(info.name.view(), "Owls");
        if (each.captainReturns) {
            EXPECT_EQ(relaunched.await<MSG_TEAM_LEADER_CHANGE>().captainId, returning.id());
        }
        staying.sync();
        EXPECT_THAT(staying.takeAll<MSG_TEAMMATE_LEAVE>(), IsEmpty());
        EXPECT_THAT(staying.takeAll<MSG_TEAM_DISMISS>(), IsEmpty());
        const auto presence = staying.takeAll<MSG_ROLE_LOGINOUT_STATE>();
        ASSERT_FALSE(presence.empty());
        // Other states may come first, so the last one counts: the teammate must end up seeing the
        // player online.
        EXPECT_EQ(presence.back().state, OnlineState::Online);
        ASSERT_EQ(Teams::of(returning), Teams::of(staying.role()));
        // The original captain is expected in each case, even where the member led for a while:
        // the captaincy goes back to him when he returns.
        EXPECT_EQ(&Teams::of(returning)->captain(), &captain.role());
        // One of the two old clients has lost its connection, so the new one sends the message as
        // well. Both seats are then given up before the next case.
        member.send(MSG_LEAVE_TEAM{});
        captain.send(MSG_LEAVE_TEAM{});
        relaunched.send(MSG_LEAVE_TEAM{});
        relaunched.sync();
    }
}

TEST_F(TeamsTest, AHoldThatEndsAfterANewSignInStillDissolvesWhatItHeld) {
    auto captain = player(kTeamsLevel);
    found(captain);
    auto rookie = player(1);
    bringIn(captain, rookie);
    captain.loseLine();
    // This client signs in but does not enter the game, and so does not stop the hold. It still
    // runs from the lost line: nothing happens at 4 minutes, and at 5 the team is dissolved.
    ScriptedClient again(server());
    again.logIn(captain.role().account());
    rookie.clearInbox();
    server().clock().advance(4min);
    server().step();
    EXPECT_THAT(rookie.takeAll<MSG_TEAM_DISMISS>(), IsEmpty()) << "the hold is not over";

    server().clock().advance(1min);
    server().step();
    rookie.await<MSG_TEAM_DISMISS>();
    EXPECT_EQ(Teams::of(captain.role()), nullptr);
    again.enterGame(captain.role());
    again.sync();
    EXPECT_THAT(again.takeAll<MSG_TEAM_INFO>(), IsEmpty());
}

TEST_F(TeamsTest, AnInvitationLeadsIntoTheTeamThatItNamed) {
    auto inviter = player(kTeamsLevel);
    auto guest = player(kTeamsLevel);
    found(inviter, "Owls");
    invite(inviter, guest);
    // The inviter was alone, so leaving ends the Owls. Her new team must not inherit the old
    // invitation, although the answer names the same inviter.
    inviter.send(MSG_LEAVE_TEAM{});
    found(inviter, "Larks");
    EXPECT_EQ(accept(guest, inviter), kTeamNotFound) << "the team that she was asked into is gone";
    EXPECT_EQ(Teams::of(guest.role()), nullptr);

    // This member is of a level to lead, so the Larks live on when the inviter leaves.
    auto member = player(kTeamsLevel);
    bringIn(inviter, member);
    invite(inviter, guest);
    inviter.send(MSG_LEAVE_TEAM{});
    EXPECT_EQ(accept(guest, inviter), kResultOk) << "the team outlasts the one who asked her";
    ASSERT_TRUE(Teams::of(guest.role()));
    EXPECT_EQ(Teams::of(guest.role())->name, "Larks");
}

// In town they hear each other's health too, so that one healed on her way back from a fall stands in the others'
// windows; in a stage only the screen's companions hear it, with each blow.
TEST_F(TeamsTest, TeammatesHearOfEachOthersLevelAndFightPowerAndOfTheirHealthInTown) {
    auto captain = player(kTeamsLevel);
    found(captain);
    auto mate = player(1);
    bringIn(captain, mate);
    auto stranger = player(kTeamsLevel);
    captain.clearInbox();
    stranger.clearInbox();
    // Empties the captain's inbox and keeps the latest value of each attribute. It also fails if a
    // message concerns anybody but the mate.
    const auto toldOfHer = [&] {
        std::map<EDT_ATTRIBUTE, std::int64_t> told;
        for (const auto& message : captain.takeAll<MSG_ROLE_ATTRIBUTE>()) {
            EXPECT_EQ(message.roleId, mate.role().id());
            for (const AttrTypeValueSSB& entry : message.entries()) {
                told[entry.type] = entry.value;
            }
        }
        return told;
    };
    // An empty result means that the attribute was not told at all, which a plain zero could not
    // show.
    const auto valueOf = [](const std::map<EDT_ATTRIBUTE, std::int64_t>& told, EDT_ATTRIBUTE attribute) {
        const auto found = told.find(attribute);
        return found == told.end() ? std::optional<std::int64_t>() : found->second;
    };

    mate.role().set(kAttrLevel, 4);
    mate.role().set(kAttrHp, 1);
    // Only level and health were set, but attack and greatest health are expected too, because
    // they follow from the level.
    const auto inTown = toldOfHer();
    EXPECT_EQ(valueOf(inTown, kAttrLevel), 4);
    EXPECT_EQ(valueOf(inTown, kAttrAttack), mate.role().get(kAttrAttack));
    EXPECT_EQ(valueOf(inTown, kAttrMaxHp), mate.role().get(kAttrMaxHp));
    EXPECT_EQ(valueOf(inTown, kAttrHp), 1);
    EXPECT_THAT(stranger.takeAll<MSG_ROLE_ATTRIBUTE>(), IsEmpty());

    // The stage is begun on the server for the mate alone, which leaves the captain in town. Both
    // are synced and the inbox is cleared, so that just the next change of health is judged.
    server().feature<Stages>().begin({&mate.role()}, *server().tables().findRow<CDatasetAreaData>(kWarren));
    mate.send(MSG_LOAD_MAP_FINISH{.mapId = mate.role().position.mapId});
    mate.sync();
    captain.sync();
    captain.clearInbox();
    mate.role().set(kAttrHp, 2);
    captain.sync();
    EXPECT_EQ(valueOf(toldOfHer(), kAttrHp), std::nullopt) << "he is not on her screen";
}

} // namespace
