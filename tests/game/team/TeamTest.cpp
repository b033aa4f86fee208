/*
 * Plays team-up features end to end: the hero runs in the real client windows, while her teammates
 * are scripted clients that speak the message protocol to the same test server. Most tests put
 * both in one team, act from one side by taps or messages, and check the other side, the server's
 * own records and the hero's view against each other. Server and client run on stepped time, so
 * waits are counted in frames, seconds or jumps of the server's clock. Inboxes, requests and
 * toasts gather what was sent, so a test clears or counts them before the act that it checks.
 */
#include "app/GameSceneManager.h"
#include "app/Toast.h"
#include "app/ui/custom/BossProgress.h"
#include "app/ui/widget/HorizontalProgress.h"
#include "devserver/core/Router.h"
#include "devserver/features/Referee.h"
#include "devserver/features/Teams.h"
#include "engine/core/Log.h"
#include "game/battle/BattleHudIds.h"
#include "game/city/CityViews.h"
#include "game/common/DialogCommon.h"
#include "game/team/InviteTeam.h"
#include "game/team/MyTeam.h"
#include "game/team/NearbyTeam.h"
#include "game/team/SelectBattle.h"
#include "game/team/TeamForm.h"
#include "landbattle/ai/ControllerEntityAI.h"
#include "landbattle/entity/LandMonster.h"
#include "landbattle/entity/LandTransmit.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicLogin/LogicLogin.h"
#include "logic/logicMap/LogicMask.h"
#include "logic/logicModuleToggle/LogicModuleToggle.h"
#include "logic/logicSkillMgr/LogicSkillMgr.h"
#include "logic/logicTeam/LogicTeam.h"
#include "net/TeamCodes.h"
#include "net/messages/FightMessages.h"
#include "net/messages/LoginMessages.h"
#include "net/messages/MapMessages.h"
#include "net/messages/RoleListMessages.h"
#include "net/messages/RoleMessages.h"
#include "net/messages/SkillMessages.h"
#include "scene/LandBattleScene.h"
#include "tests/support/KeyboardHero.h"
#include "tests/support/ScriptedClient.h"
#include "tests/support/StageTest.h"
#include "util/CommonTexts.h"

#include <fmt/format.h>
#include <memory>

using namespace testing;
using devserver::Server;
using devserver::Teams;

namespace {

constexpr int kWarren = 20201;
// A screen's id is its stage's id with one more digit: 202011 / 10 is 20201. The next screen of
// the stage is kWarrenScreen + 1, so 202012.
constexpr int kWarrenScreen = 202011;
constexpr int kDeepWarren = 20202;
constexpr int kTeamsLevel = 7; // from which the sample content offers the team windows

// The helpers bring the hero and a scripted teammate into a common state: one team, one stage, or
// a lost line. Several of them use ASSERT, which in a helper returns from the helper alone; the
// calling test goes on, so a first failure may draw others after it.
class TeamTest : public StageTest {
protected:
    static LogicTeam& team() { return *LogicTeam::getSingleton(); }

    // The scripted client founds the team and the hero applies to it through her own logic.
    // Returns after the hero's client knows of the team, not just the server. The scripted client
    // is then the captain and the hero a member, so a test in which the hero leads has to promote
    // her afterwards.
    void joinTeamOf(ScriptedClient& captain) {
        const auto created = captain.ask<MSG_CREATE_TEAM_R>(MSG_CREATE_TEAM{.targetAreaId = kWarren, .name = "Owls"});
        team().onApplyJoinTeam({.teamId = created.teamId});
        waitUntil([] { return team().haveTeam(); });
    }

    // Plays the loading screen of a scripted client: takes the map that the server told it to load
    // and reports that same map as loaded. The sync at the end makes sure that the server has
    // dealt with the report before the test goes on. The server must have sent, or be about to
    // send, a load order, or there is nothing to await.
    static void followToMap(ScriptedClient& client) {
        client.send(MSG_LOAD_MAP_FINISH{.mapId = client.await<MSG_LOAD_MAP>().position.mapId});
        client.sync();
    }

    // The hero leads the team into its stage from the window.
    void startAsCaptainWith(ScriptedClient& mate) {
        standAtPortal(veteran());
        joinTeamOf(mate);
        // joinTeamOf leaves the mate as captain, so the lead is handed over on the server before
        // the window opens. The start button does nothing but explain itself to a member.
        server().feature<Teams>().promote(veteran());
        open(MODULE_MY_TEAM);
        // The sync lets what is still under way to the mate arrive, so that clearing takes it too.
        // The load order that followToMap awaits below is then the one for this stage.
        mate.sync();
        mate.clearInbox();
        tap(MyTeam::kStart);
        followToMap(mate);
        waitForFight();
    }

    // The scripted captain leads the hero into the team's stage, and loads it first.
    void startAsMemberOf(ScriptedClient& captain) {
        standAtPortal(veteran());
        joinTeamOf(captain);
        // Cleared before the request, so that followToMap finds the load order of the stage and
        // nothing older.
        captain.clearInbox();
        ASSERT_EQ(captain.ask<MSG_TEAM_ENTER_AREA_R>(MSG_TEAM_ENTER_AREA{}).result, kResultOk);
        followToMap(captain);
        waitForFight();
    }

    // A new hero, below the level that unlocks the team windows, accepts an invitation through the town's notice.
    devserver::Role& rookieInvitedBy(ScriptedClient& captain) {
        devserver::Role& rookie = newHero();
        EXPECT_TRUE(enterTown(rookie));
        // The starting point that both users of this helper rest on: the button is locked for her
        // level, so whatever opens it later comes from the team. EXPECT stands here because ASSERT
        // cannot be used in a function that returns a value.
        EXPECT_FALSE(LogicModuleToggle::getSingleton()->isModuleOpened(MODULE_NEARBY_TEAM));
        // Both callers raise the captain to kTeamsLevel before they come here. The team has to
        // exist before the invitation is sent.
        captain.ask<MSG_CREATE_TEAM_R>(MSG_CREATE_TEAM{.targetAreaId = kWarren, .name = "Owls"});
        captain.ask<MSG_INVITE_JOIN_TEAM_R>(MSG_INVITE_JOIN_TEAM{.roleId = rookie.id()});
        // The invitation does not open a window by itself: it shows a notice in town, a tap on the
        // notice brings a question, and its right button accepts.
        waitUntil([&] { return isShown(city::kTeamNotice); });
        tap(city::kTeamNotice);
        tap(DialogCommon::kRightButton);
        EXPECT_TRUE(waitUntil([] { return team().haveTeam(); }));
        return rookie;
    }

    // The stage is won, and the hero taps through the settlement to "What next?".
    void winAndTapThroughTheSettlement() {
        // The same view takes both taps, with a wait before each. The question what to do next is
        // open only after the second one.
        enum { kSettlement = 20 };
        stages().win(battlefield());
        ASSERT_TRUE(waitUntil([&] { return isOpen(MODULE_BATTLE_REZULT); }));
        stepSeconds(0.8f);
        tap(kSettlement);
        stepSeconds(1);
        tap(kSettlement);
        ASSERT_TRUE(isOpen(MODULE_DIALOG_BATTLE_END));
    }

    // Whoever drives the monsters has an AI controller on them in the own client. The first
    // monster is taken for all of them, so the answer means something only while a monster is on
    // the screen.
    static bool drivesMonsters() { return ControllerEntityAI::of(entities().getMonsterByIndex(0)) != nullptr; }

    // The teammate's client is killed in the fight, the server sees its line go, and it is started again a while
    // later: a new sign-in, which takes over the held role. Returns with the teammate back in the game and checked to
    // be in the hero's team, in both the server's and the hero's view.
    std::unique_ptr<ScriptedClient> relaunchAfterTheLineWasSeenGone(ScriptedClient& mate) {
        // The id is kept apart from the old client, since the hero's window is asked for the
        // figure by id after the role has changed hands.
        const std::uint64_t mateId = mate.role().id();
        mate.loseLine();
        // Long enough for the server to hold the role as away, yet within the hold: the sign-in
        // below still finds the role in its team.
        stepSeconds(13);
        EXPECT_TRUE(mate.role().isAway());
        // Handed back to the caller, who keeps it in a local variable, so the new client lives on
        // through the caller's own checks.
        auto relaunched = std::make_unique<ScriptedClient>(server());
        relaunched->logIn(mate.role().account());
        stepSeconds(2);
        relaunched->enterGame(mate.role());
        // The team record that a client gets lists the others and leaves out the receiver. In this
        // team of two the relaunched mate therefore finds one entry, the hero.
        const auto info = relaunched->await<MSG_TEAM_INFO>();
        EXPECT_THAT(info.entries(), SizeIs(1));
        // EXPECT does not stop the function when the size above is wrong, so the emptiness is
        // asked first: indexing an empty list would be undefined.
        EXPECT_TRUE(!info.entries().empty() && info.entries()[0].roleId == veteran().id());
        stepSeconds(3);
        // The hero is still in the fight while the mate came back in town, so the figure is absent
        // although the seat in the team is kept. The checks below tell these two apart.
        EXPECT_EQ(entities().getPlayer(mateId), nullptr) << "back in town";
        EXPECT_NE(Teams::of(mate.role()), nullptr);
        EXPECT_EQ(Teams::of(mate.role()), Teams::of(veteran()));
        EXPECT_TRUE(team().isMyteamMember(mateId));
        return relaunched;
    }
};

// Goes through the whole life of a team that the hero founds: the form, one member by application,
// one by invitation, a kick, a new name, and the captain's own leaving. The scripted players check
// at each step what the server tells the others.
TEST_F(TeamTest, ACaptainFoundsATeamThatFillsByApplicationAndInvitation) {
    auto brina = ScriptedClient::newPlayer(server(), "Brina");
    auto cedric = ScriptedClient::newPlayer(server(), "Cedric");
    cedric.role().set(kAttrLevel, kTeamsLevel);
    enterTown(veteran());
    open(MODULE_NEARBY_TEAM);
    tap(NearbyTeam::kCreate);
    tap(TeamForm::kStage);
    screenshot("team_stages");
    const auto stages = texts(window(MODULE_SELECT_BATTLE));
    EXPECT_THAT(stages, IsSupersetOf({"Any stage", "Lv:1"}));
    EXPECT_THAT(stages, Not(Contains("Lv:0"))) << "any stage asks for no level";
    tapText("Goblin Warren");
    // One byte more than a team's name may have, so the form must refuse it with a tip and stay
    // open for a shorter one.
    type(TeamForm::kName, std::string(kMaxTeamNameBytes + 1, 'x'));
    tap(TeamForm::kConfirm);
    EXPECT_THAT(toasts(), ElementsAre(tipText(1123)));
    type(TeamForm::kName, "Night Owls");
    screenshot("team_create");
    tap(TeamForm::kConfirm);
    EXPECT_THAT(Toast::getInstance()->getShownTexts(), Not(Contains(tipText(1123)))) << "the name is short enough now";
    // The new team replaces the list: the window of the hero's own team opens and the list window
    // closes.
    ASSERT_TRUE(waitUntil([&] { return isOpen(MODULE_MY_TEAM) && !isOpen(MODULE_NEARBY_TEAM); }));

    const auto page = brina.ask<MSG_NEARBY_TEAM_LIST_R>(MSG_NEARBY_TEAM_LIST{});
    // ask returned the first page; a second, empty one follows it and marks the end of the list.
    // It has to be taken from the inbox here, or a later await of this type would get it.
    EXPECT_THAT(brina.await<MSG_NEARBY_TEAM_LIST_R>().entries().size(), 0);
    EXPECT_EQ(page.entries().back().targetAreaId, kWarren);
    EXPECT_EQ(brina.ask<MSG_TEAM_INFO>(MSG_APPLY_JOIN_TEAM{.teamId = page.entries().back().teamId}).name.view(),
              "Night Owls");
    step(3);
    // The same answer is sent twice. Before any invitation it gets kTeamNotFound, so naming an
    // inviter is not enough to get in; after the real invitation below it gets the team's record.
    const MSG_BE_INVITE_JOIN_TEAM_R accept{.accepted = 1, .inviterId = veteran().id()};
    EXPECT_EQ(cedric.ask<MSG_BE_INVITE_JOIN_TEAM_R_R>(accept).result, kTeamNotFound) << "he was not invited";

    // The views of the teammates' cards are numbered in a row. Brina has the first card, so the
    // free seat next to hers is kInvite + 1.
    tap(MyTeam::kInvite + 1);
    step(3);
    // The row is picked by its place in the list, which follows from the sample content. The await
    // after the invitation proves that it was Cedric's row.
    tapItem(InviteTeam::kList, 4);
    screenshot("team_invite");
    tap(InviteTeam::kInvite);
    EXPECT_EQ(cedric.await<MSG_BE_INVITE_JOIN_TEAM>().inviter.name.view(), "Aldric");
    // The team now has three members, and the record leaves out the one who receives it: 3 - 1 = 2
    // entries, the hero and Brina.
    EXPECT_EQ(cedric.ask<MSG_TEAM_INFO>(accept).entries().size(), 2);
    step(3);
    EXPECT_THAT(texts(window(MODULE_MY_TEAM)), IsSupersetOf({"Aldric", "Brina", "Cedric", "Goblin Warren"}));
    stepSeconds(8);
    screenshot("team_mine");

    // The first card's button, so it is Brina who goes. Cedric's card moves up into the first
    // place, and the second place offers an invitation again.
    tap(MyTeam::kKick);
    EXPECT_EQ(brina.await<MSG_TEAMMATE_KICK>().roleId, brina.role().id());
    EXPECT_EQ(textOf(MyTeam::kMemberName), "Cedric");
    EXPECT_TRUE(isShown(MyTeam::kInvite + 1));

    type(MyTeam::kName, "Larks");
    EXPECT_EQ(cedric.await<MSG_TEAM_INFO_CHANGE>().name.view(), "Larks");
    // A captain who leaves does not end the team while there is a member to lead it: Cedric is
    // told that he is the captain now.
    tap(MyTeam::kLeave);
    EXPECT_EQ(cedric.await<MSG_TEAM_LEADER_CHANGE>().captainId, cedric.role().id());
    EXPECT_FALSE(team().haveTeam());
}

TEST_F(TeamTest, TheListPagesSearchesAndApplies) {
    standAtPortal(veteran());
    // The request is recorded but not answered, so the test decides when the list comes and what
    // is in it. Without this the server's own list would mix with the one made below.
    server().router().withhold<MSG_NEARBY_TEAM_LIST>();
    open(MODULE_NEARBY_TEAM);
    // Opening the window has already asked for the list. A second call while that answer is still
    // due must send nothing, hence one request and not two.
    team().onNearbyTeamList();
    EXPECT_THAT(requests<MSG_NEARBY_TEAM_LIST>(), SizeIs(1));
    std::vector<TeamSummary> teams;
    for (int i = 1; i <= 17; ++i) {
        // Team i gets the id 9000 + i and one of three stages in turn: Band 1 has 9001 and stage
        // 20202, Band 3 has 9003 and stage 20201. An id seen later thus tells which row was meant.
        teams.push_back({9000 + i, kWarren + i % 3, fmt::format("Band {}", i), 2, "Brina"});
    }
    veteran().sendPages(MSG_NEARBY_TEAM_LIST_R{}, teams);
    // An empty page closes the list, as the server does it. The client takes the list as complete
    // only with such an end.
    veteran().send(MSG_NEARBY_TEAM_LIST_R{});
    step(3);
    screenshot("team_nearby");

    for (const int button :
         {NearbyTeam::kNextPage, NearbyTeam::kNextPage, NearbyTeam::kNextPage, NearbyTeam::kPreviousPage}) {
        tap(button);
    }
    // The request names 9010, that is Band 10. This pins both the page that three steps forward
    // and one back lead to and the row that was tapped on it.
    tapItem(NearbyTeam::kList, 1);
    EXPECT_EQ(requests<MSG_APPLY_JOIN_TEAM>().at(0).teamId, 9010u);
    // Only the list is withheld, so this application does reach the server, which holds no team
    // 9010. Its refusal must come up as one tip, and nothing else may have been shown before.
    step(2);
    EXPECT_THAT(toasts(), ElementsAre(tipText(1100)));

    tap(NearbyTeam::kSearch);
    type(TeamForm::kName, "7");
    tap(TeamForm::kConfirm);
    settle();
    // The search looks for the text anywhere in the name, so "7" finds both Band 7 and Band 17.
    // Contains compares whole texts here: "Band 17" does not count as "Band 1".
    EXPECT_THAT(texts(window(MODULE_NEARBY_TEAM)), AllOf(IsSupersetOf({"Band 7", "Band 17"}), Not(Contains("Band 1"))));
}

TEST_F(TeamTest, ARoleChangeWhileTheListArrivesLeavesItAskable) {
    standAtPortal(veteran());
    server().router().withhold<MSG_NEARBY_TEAM_LIST>();
    team().onNearbyTeamList();
    // Dropped, because the first request has had no answer yet and never gets one here.
    team().onNearbyTeamList();
    EXPECT_THAT(requests<MSG_NEARBY_TEAM_LIST>(), SizeIs(1)) << "one list at a time";
    // The reset has to forget the request under way as well. If that mark stayed, the next role
    // would wait for an answer that was meant for the last one and could not ask for a list again.
    team().reset();
    team().onNearbyTeamList();
    EXPECT_THAT(requests<MSG_NEARBY_TEAM_LIST>(), SizeIs(2));

    // Turns down an inviter whom the list of invitations does not hold. The answer goes out all
    // the same, and the list stays empty.
    team().onBeInviteJoinTeamR(false, 42);
    EXPECT_THAT(team().invitations, IsEmpty());
    EXPECT_THAT(requests<MSG_BE_INVITE_JOIN_TEAM_R>(), SizeIs(1));
}

// The member's window is the captain's with the means to lead taken away: no kick button, no
// choice of stage, and a start that ends in a message. The last part checks the way out when the
// captain expels her.
TEST_F(TeamTest, AMemberCannotLeadAndLosesTheWindowWhenExpelled) {
    auto captain = ScriptedClient::newPlayer(server(), "Brina");
    standAtPortal(veteran());
    joinTeamOf(captain);
    open(MODULE_MY_TEAM);
    EXPECT_FALSE(isShown(MyTeam::kKick));
    tap(MyTeam::kStageName);
    EXPECT_FALSE(isOpen(MODULE_SELECT_BATTLE));
    // Her own card comes first, as in every window of the game; the captain's card is the one that is marked.
    EXPECT_FALSE(isShown(MyTeam::kHeroCaptainMark));
    EXPECT_TRUE(isShown(MyTeam::kCaptainMark));
    screenshot("team_member_window");
    // The button can be tapped by a member, but it brings up a notice in place of a request. That
    // no request was sent is the point of the check below.
    tap(MyTeam::kStart);
    tapText("OK");
    EXPECT_THAT(requests<MSG_TEAM_ENTER_AREA>(), IsEmpty());

    captain.send(MSG_KICK_TEAMMATE{.roleId = veteran().id()});
    // The window cannot outlive the team that it shows, so it closes by itself once the news of
    // the kick arrives.
    waitUntil([&] { return !isOpen(MODULE_MY_TEAM); });
    EXPECT_THAT(toasts(), Contains(tipText(1130)));
}

// The Stage box shows a stage by its id, whose last two digits must name a difficulty.
TEST_F(TeamTest, EveryStageThatTheCaptainMayPickNamesItselfInTheTeamWindow) {
    auto mate = ScriptedClient::newPlayer(server(), "Brina");
    standAtPortal(veteran());
    joinTeamOf(mate);
    // Done before the window opens, so the window is built for a captain. The marks below are the
    // reverse of those that a member sees.
    server().feature<Teams>().promote(veteran());
    open(MODULE_MY_TEAM);
    EXPECT_TRUE(isShown(MyTeam::kHeroCaptainMark));
    EXPECT_FALSE(isShown(MyTeam::kCaptainMark));
    tap(MyTeam::kPickStage);
    const std::vector<std::string> offered = texts(window(MODULE_SELECT_BATTLE));
    EXPECT_THAT(offered, AllOf(Contains("Goblin Warren"), Contains("Deep Warren"), Not(Contains("Bramble Road"))));
    tap(SelectBattle::kClose);
    // The team was founded for Goblin Warren, so the first round picks the stage that it has
    // already, and the next two change it. In each round the choice must close the list and show
    // in the Stage box.
    for (const std::string_view stage : {"Goblin Warren", "Deep Warren", "Warlord's Warren"}) {
        SCOPED_TRACE(stage);
        tap(MyTeam::kPickStage);
        tapText(stage);
        ASSERT_FALSE(isOpen(MODULE_SELECT_BATTLE));
        EXPECT_EQ(textOf(MyTeam::kStageName), stage);
    }
    screenshot("team_captain_window");
}

TEST_F(TeamTest, AMateWhoseLineIsLostIsShownAwayUntilSheIsBack) {
    auto mate = ScriptedClient::newPlayer(server(), "Brina");
    standAtPortal(veteran());
    joinTeamOf(mate);
    open(MODULE_MY_TEAM);
    EXPECT_FALSE(isShown(MyTeam::kAwayMark));
    mate.loseLine();
    step(3);
    EXPECT_TRUE(isShown(MyTeam::kAwayMark));
    screenshot("team_mate_away");
    // A new client takes up the role that the server still holds, so she returns to her old seat
    // and the mark on her card goes away.
    auto back = ScriptedClient::reentering(server(), mate.role());
    step(3);
    EXPECT_FALSE(isShown(MyTeam::kAwayMark));
}

TEST_F(TeamTest, AMatesCardFollowsHerNameLevelAndFightPower) {
    auto mate = ScriptedClient::newPlayer(server(), "Brina");
    standAtPortal(veteran());
    joinTeamOf(mate);
    // If she could be seen, her card might follow the figure in town. Out of sight, what the card
    // shows has to come by way of the team.
    ASSERT_EQ(entities().getPlayer(mate.role().id()), nullptr) << "she is out of sight, in another part of the town";
    // Reads the server's figures at the time of the call, so the same check serves before and
    // after a change. The steps give the news time to reach the card.
    const auto expectHerCard = [&] {
        step(3);
        EXPECT_EQ(textOf(MyTeam::kLevel), fmt::format("Lv {}", mate.role().level()));
        EXPECT_EQ(textOf(MyTeam::kPower), fmt::format("Power:{}", mate.role().fightPower()));
    };
    // The first change comes before the window is open and the second while it is open: the card
    // must be right when it is built and must also follow afterwards.
    mate.role().set(kAttrLevel, 3);
    step(3);
    // One menu button serves both windows: for a hero who has a team it opens her own team instead
    // of the list.
    openFromMenu(MODULE_NEARBY_TEAM);
    ASSERT_TRUE(isOpen(MODULE_MY_TEAM));
    expectHerCard();
    mate.role().set(kAttrLevel, 4);
    expectHerCard();
    mate.send(MSG_ROLE_RENAME{.name = "Brisa"});
    step(3);
    EXPECT_EQ(textOf(MyTeam::kMemberName), "Brisa");
    screenshot("team_mate_levelled");
}

// A captain is the one who renames, leads and leaves through the team windows.
TEST_F(TeamTest, ANewHeroWhoAcceptsThroughTheNoticeIsNeverLeftCaptain) {
    auto captain = ScriptedClient::newPlayer(server(), "Brina");
    captain.role().set(kAttrLevel, kTeamsLevel);
    const devserver::Role& rookie = rookieInvitedBy(captain);
    ASSERT_TRUE(team().haveTeam());

    ScriptedClient again(server());
    // Signs in to the captain's account and goes no further. The captain's role is thus out of the
    // game but held, and nobody comes back for it before the hold runs out.
    again.logIn(captain.role().account());
    stepSeconds(1);
    EXPECT_TRUE(team().haveTeam()) << "her captain may still come back";
    // Moves the server's clock past the hold in one go. The team must have lasted until now and
    // must be gone soon after.
    server().clock().advance(Server::kReconnectPeriod);
    ASSERT_TRUE(waitUntil([] { return !team().haveTeam(); }));
    EXPECT_THAT(toasts(), Contains(tipText(1122)));
    auto other = ScriptedClient::newPlayer(server(), "Cedric");
    other.role().set(kAttrLevel, kTeamsLevel);
    other.ask<MSG_CREATE_TEAM_R>(MSG_CREATE_TEAM{.targetAreaId = kWarren, .name = "Larks"});
    // The server takes the new invitation only if the old membership is really gone, and the
    // hero's client must show its notice a second time.
    EXPECT_EQ(other.ask<MSG_INVITE_JOIN_TEAM_R>(MSG_INVITE_JOIN_TEAM{.roleId = rookie.id()}).result, kResultOk);
    waitUntil([&] { return isShown(city::kTeamNotice); });
    screenshot("team_rookie_asked_again");
}

// The two flags go together in the table: heroLeads decides whether the test starts a fight or
// stays in town, and inFight decides which notice is expected after the cut. A row in which they
// differ would wait for the wrong notice.
struct LostLine {
    const char* name;
    bool inFight;
    bool heroLeads;
};

class TeamAfterALostLineTest : public TeamTest, public WithParamInterface<LostLine> {};

const LostLine kLostLines[] = {{"member_in_town", false, false}, {"captain_in_a_fight", true, true}};

INSTANTIATE_TEST_SUITE_P(Places, TeamAfterALostLineTest, ValuesIn(kLostLines),
                         [](const auto& info) { return std::string(info.param.name); });

// The town offers no reconnection, so a cut line goes through the sign-in; the fight offers one, which the player may
// turn down for a new sign-in. Either way the hero comes back to the team that she left, with its captain.
TEST_P(TeamAfterALostLineTest, TheHeroSignsInAgainToTheSameTeamAndCaptain) {
    enum Text { kDisconnectedText = 60002, kReconnectText = 60078 };
    const LostLine& line = GetParam();
    auto mate = ScriptedClient::newPlayer(server(), "Brina");
    mate.role().set(kAttrLevel, line.heroLeads ? 1 : kTeamsLevel);
    if (line.heroLeads) {
        startAsCaptainWith(mate);
    } else {
        standAtPortal(veteran());
        joinTeamOf(mate);
    }
    // The mate's inbox is searched below for news of a leaving or a dismissal, and it should hold
    // only what came after this point.
    mate.clearInbox();

    server().dropConnection(veteran());
    const int notice = line.inFight ? kReconnectText : kDisconnectedText;
    ASSERT_TRUE(waitUntil([&] { return findText(clientText(notice)) != nullptr; }, 5));
    // The notice in the fight is a question whose left button turns the reconnection down and
    // whose right button accepts it. The one in town has a single button in the middle. Both taps
    // here end at the sign-in.
    tap(line.inFight ? DialogCommon::kLeftButton : DialogCommon::kMiddleButton);
    waitForScene(kGameLoginScene);
    ASSERT_TRUE(enterTown(veteran()));
    step(3);
    ASSERT_TRUE(team().haveTeam());
    EXPECT_EQ(team().isCaptain(), line.heroLeads);
    // The team keeps a figure for a member even when nobody is there to be seen, so this can be
    // asked in town too. Its role must be right: the mate is the captain exactly when the hero is
    // not.
    const LandPlayer* figure = team().getTeamMemberPlayerByid(mate.role().id());
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->getTeamRole(), line.heroLeads ? TeamRole::Member : TeamRole::Captain);
    // To the mate the hero was away and came back. If either message had been sent, the team would
    // have been left and joined again, not kept.
    EXPECT_THAT(mate.takeAll<MSG_TEAMMATE_LEAVE>(), IsEmpty());
    EXPECT_THAT(mate.takeAll<MSG_TEAM_DISMISS>(), IsEmpty());
    // Compares addresses, so the captain must be the very role object that the server holds and
    // not another one with equal data.
    EXPECT_EQ(&Teams::of(veteran())->captain(), line.heroLeads ? &veteran() : &mate.role());
    openFromMenu(MODULE_NEARBY_TEAM);
    ASSERT_TRUE(isOpen(MODULE_MY_TEAM));
    EXPECT_THAT(texts(window(MODULE_MY_TEAM)), IsSupersetOf({"Aldric", "Brina"}));
    screenshot(std::string("team_after_sign_in_") + line.name);
}

// The team button comes with the level that unlocks it, or with a team, so that a member of any level can leave.
TEST_F(TeamTest, ANewHeroInATeamHasItsButtonAndLeavesByHerself) {
    auto captain = ScriptedClient::newPlayer(server(), "Brina");
    captain.role().set(kAttrLevel, kTeamsLevel);
    const devserver::Role& rookie = rookieInvitedBy(captain);
    ASSERT_TRUE(team().haveTeam());
    // A reference to the client's one record, so the check at the end reads its state after the
    // leaving.
    const LogicModuleToggle& buttons = *LogicModuleToggle::getSingleton();
    // rookieInvitedBy has checked that this was false before she joined, so it is the team that
    // opens the button and not her level.
    EXPECT_TRUE(buttons.isModuleOpened(MODULE_NEARBY_TEAM));

    tap(city::kMenuSwitch);
    stepSeconds(0.5f);
    screenshot("team_rookie_menu");
    openFromMenu(MODULE_NEARBY_TEAM);
    ASSERT_TRUE(isOpen(MODULE_MY_TEAM));
    screenshot("team_rookie_in_team");
    captain.clearInbox();
    // Without the team's button she could not get to this one. After the leaving her level counts
    // alone again, and the menu button is locked as before.
    tap(MyTeam::kLeave);
    EXPECT_EQ(captain.await<MSG_TEAMMATE_LEAVE>().roleId, rookie.id());
    step(3);
    EXPECT_FALSE(team().haveTeam());
    EXPECT_FALSE(buttons.isModuleOpened(MODULE_NEARBY_TEAM)) << "she has not reached its level yet";
}

// Hands the monsters to and fro between the two clients by a change of captain, and at last by the
// captain's leaving. The hero's side is read from her monsters' controllers, the mate's from the
// moves that arrive there.
TEST_F(TeamTest, OneClientDrivesTheMonstersOfATeamsStage) {
    auto captain = ScriptedClient::newPlayer(server(), "Brina");
    startAsMemberOf(captain);
    EXPECT_EQ(LogicMap::getSingleton()->getScreenId(), kWarrenScreen);
    // The hero is not counted among the team's member figures, so index 0 is the captain. In a
    // stage the fight and the team must share one figure for him, not keep one each.
    EXPECT_EQ(entities().getPlayer(captain.role().id()), team().getTeamMemberPlayerByindex(0));
    EXPECT_TRUE(team().getTeamMemberPlayerByindex(0)->getParent());
    EXPECT_FALSE(drivesMonsters());

    server().feature<Teams>().promote(veteran());
    step(3);
    EXPECT_TRUE(drivesMonsters());
    // What the mate receives from here on can only come from the hero's client, which has just
    // taken the monsters over.
    captain.clearInbox();
    stepSeconds(3);
    EXPECT_THAT(captain.takeAll<MSG_OBJECT_MOVE>(), Not(IsEmpty()));
    screenshot("team_stage");

    server().feature<Teams>().promote(captain.role());
    step(3);
    EXPECT_FALSE(drivesMonsters());
    // He keeps the lead but is no longer in the stage, so the monsters pass to the hero who is.
    // Being captain is not enough to drive them.
    captain.send(MSG_REQUEST_LEAVE_AREA{});
    followToMap(captain);
    step(3);
    EXPECT_TRUE(drivesMonsters()) << "the captain is back in town";
}

// The server lets the hero into the stage while the captain has not yet reported his map as
// loaded. Her client must not take the monsters for want of him, or both would drive them once he
// comes.
TEST_F(TeamTest, AMemberWhoseMapLoadsFirstLeavesTheMonstersToTheCaptain) {
    auto captain = ScriptedClient::newPlayer(server(), "Brina");
    standAtPortal(veteran());
    joinTeamOf(captain);
    EXPECT_EQ(captain.ask<MSG_TEAM_ENTER_AREA_R>(MSG_TEAM_ENTER_AREA{}).result, kResultOk);
    waitForFight();
    EXPECT_FALSE(drivesMonsters()) << "the captain is still loading the stage";
    followToMap(captain);
    step(3);
    EXPECT_FALSE(drivesMonsters());

    // No followToMap comes after this on purpose: he has left the stage but has not arrived in
    // town. The monsters must pass at his leaving and not wait for his loading.
    captain.send(MSG_REQUEST_LEAVE_AREA{});
    step(3);
    EXPECT_TRUE(drivesMonsters()) << "the captain is on his way back to town";
}

TEST_F(TeamTest, AMateWhoseLineIsLostMidFightLeavesItAndComesBack) {
    std::vector<std::string> logged;
    // Declared after the vector that its callback writes to, so it is destroyed first and the
    // callback has somewhere to write for as long as it exists.
    const engine::Subscription logging =
        engine::observeLog([&](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    auto mate = ScriptedClient::newPlayer(server(), "Brina");
    startAsCaptainWith(mate);
    const std::uint64_t mateId = mate.role().id();
    ASSERT_TRUE(entities().getPlayer(mateId));
    EXPECT_TRUE(isShown(BattleHud::kFirstTeammate));
    // Read while she is still in the fight. The monsters fight on for five seconds below, and an
    // absent mate may not lose health to them.
    const std::int64_t health = mate.role().get(kAttrHp);

    mate.loseLine();
    step(3);
    EXPECT_EQ(entities().getPlayer(mateId), nullptr);
    EXPECT_FALSE(isShown(BattleHud::kFirstTeammate));
    // The list of requests keeps growing through the test, so only its growth shows that the
    // hero's client goes on reporting the monsters.
    const std::size_t movesBefore = requests<MSG_OBJECT_MOVE>().size();
    stepSeconds(5);
    EXPECT_TRUE(drivesMonsters());
    EXPECT_GT(requests<MSG_OBJECT_MOVE>().size(), movesBefore) << "the fight goes on";
    EXPECT_EQ(mate.role().get(kAttrHp), health);
    screenshot("team_mate_line_lost");

    EXPECT_THAT(logged, Contains(AllOf(HasSubstr("Brina"), HasSubstr("lost the connection"))));
    auto back = ScriptedClient::reentering(server(), mate.role());
    step(3);
    EXPECT_THAT(logged, Contains(AllOf(HasSubstr("Brina"), HasSubstr("is back"))));
    const LandPlayer* figure = entities().getPlayer(mateId);
    // A figure that exists is not yet one that is seen: it must also hang in the scene, which is
    // what the parent tells.
    ASSERT_TRUE(figure);
    EXPECT_TRUE(figure->getParent());
    EXPECT_TRUE(isShown(BattleHud::kFirstTeammate));
}

// A client that is stopped, or whose line is cut, says nothing more, not even its pulse: the server drops its line at
// the pulse limit, as one that was closed, and holds its role. The server's log tells of each step.
TEST_F(TeamTest, AMateWhoFallsSilentLeavesTheFightAtThePulseLimitAndTheTeamWhenTheHoldEnds) {
    std::vector<std::string> logged;
    const engine::Subscription logging =
        engine::observeLog([&](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    // Matches when one single line of the log has both the name and the given words. Two lines
    // that have one of them each do not count.
    const auto told = [&](std::string_view what) { return Contains(AllOf(HasSubstr("Brina"), HasSubstr(what))); };
    auto mate = ScriptedClient::newPlayer(server(), "Brina");
    const std::uint64_t mateId = mate.role().id();
    startAsCaptainWith(mate);
    ASSERT_TRUE(entities().getPlayer(mateId));

    // The hero's client goes on pulsing; hers is silent from here on.
    stepSeconds(static_cast<float>(Teams::kPulseLimit.count()) - 2);
    EXPECT_FALSE(mate.role().isAway());
    EXPECT_TRUE(isShown(BattleHud::kFirstTeammate));
    // Counted from the start of the silence, the two waits come to the limit - 2 + 2.5, half a
    // second past it. The checks before this line show that she is not dropped early.
    stepSeconds(2.5f);
    EXPECT_TRUE(mate.role().isAway());
    EXPECT_EQ(entities().getPlayer(mateId), nullptr);
    EXPECT_FALSE(isShown(BattleHud::kFirstTeammate));
    EXPECT_TRUE(drivesMonsters());
    EXPECT_THAT(logged, told("has sent nothing"));
    EXPECT_THAT(logged, told("lost the connection"));
    EXPECT_FALSE(veteran().isAway()) << "a client that pulses keeps its line";
    // Being away takes the figure out of the fight but not out of the team. Only the end of the
    // hold, which the clock is moved to below, frees the seat.
    ASSERT_TRUE(team().getTeamMemberPlayerByid(mateId)) << "her seat is held";

    server().clock().advance(Server::kReconnectPeriod);
    step(3);
    EXPECT_EQ(team().getTeamMemberPlayerByid(mateId), nullptr);
    EXPECT_THAT(logged, told("did not come back"));
    EXPECT_THAT(logged, told("leaves the game"));
}

TEST_F(TeamTest, ACaptainWhoseLineIsLostLeavesTheFightToTheMember) {
    auto captain = ScriptedClient::newPlayer(server(), "Brina");
    startAsMemberOf(captain);
    ASSERT_FALSE(drivesMonsters());
    captain.loseLine();
    step(3);
    EXPECT_EQ(entities().getPlayer(captain.role().id()), nullptr);
    // The lead passes to the hero as soon as he is away, and the monsters with it. It is not hers
    // for good: a captain who is relaunched within the hold leads again, as
    // ACaptainRelaunchedInTheHoldAfterHisLineWasSeenGoneLeadsHisTeamAgain checks.
    EXPECT_TRUE(team().isCaptain());
    EXPECT_TRUE(drivesMonsters());
}

// A client killed in a fight, whose line the server has seen go, is started again within the hold: its sign-in takes
// the held role over, which comes back in town, in the team and under the captain that it left.
TEST_F(TeamTest, AMemberRelaunchedInTheHoldAfterHerLineWasSeenGoneIsBackInTheTeam) {
    auto mate = ScriptedClient::newPlayer(server(), "Brina");
    startAsCaptainWith(mate);
    const auto relaunched = relaunchAfterTheLineWasSeenGone(mate);
    EXPECT_EQ(&Teams::of(veteran())->captain(), &veteran());
    EXPECT_TRUE(team().isCaptain());
}

TEST_F(TeamTest, ACaptainRelaunchedInTheHoldAfterHisLineWasSeenGoneLeadsHisTeamAgain) {
    auto captain = ScriptedClient::newPlayer(server(), "Brina");
    startAsMemberOf(captain);
    const auto relaunched = relaunchAfterTheLineWasSeenGone(captain);
    // While he was away the hero had the lead, so this shows that it goes back to him. Server and
    // client are asked separately, since either could miss the change.
    EXPECT_EQ(&Teams::of(veteran())->captain(), &captain.role());
    EXPECT_FALSE(team().isCaptain());
}

// A team's fight cannot wait for a hero who puts the game away, but her team can.
TEST_F(TeamTest, AMemberWhoPutsTheGameAwayInAFightComesBackToItAndHerTeam) {
    enum Text { kReconnectText = 60078 };
    auto captain = ScriptedClient::newPlayer(server(), "Brina");
    startAsMemberOf(captain);
    captain.clearInbox();
    // The client gives up its line by itself when it goes into the background in a team's fight,
    // so coming back finds the question about a reconnection.
    enterBackground();
    enterForeground();
    ASSERT_TRUE(waitUntil([&] { return findText(clientText(kReconnectText)) != nullptr; }, 5));
    step(3);
    // She must be away and not gone. A logout would end her membership at once, while a lost line
    // leaves her seat held; the captain's inbox is checked for the same reason.
    EXPECT_THAT(server().log().received<MSG_USER_LOGOUT>(veteran().id()), IsEmpty());
    EXPECT_TRUE(veteran().isAway());
    EXPECT_THAT(captain.takeAll<MSG_TEAMMATE_LEAVE>(), IsEmpty());

    tap(DialogCommon::kRightButton);
    ASSERT_TRUE(waitUntil([] { return LogicLogin::getSingleton()->isInGame(); }, 5));
    step(3);
    EXPECT_EQ(GameSceneManager::getInstance()->getRunningSceneID(), kLandBattleScene);
    EXPECT_TRUE(team().haveTeam());
    EXPECT_TRUE(team().getTeamMemberPlayerByid(captain.role().id()));
    EXPECT_EQ(Teams::of(veteran()), Teams::of(captain.role()));
}

// A line that goes silent loses what the server sent down it until the server gives it up; what the monsters did to
// her meanwhile is told to her again once she is back, and her bars show the server's figures.
TEST_F(TeamTest, AHeroBackOnANewConnectionInAFightHasTheServersHealthAndMana) {
    enum Text { kReconnectText = 60078 };
    auto mate = ScriptedClient::newPlayer(server(), "Brina");
    startAsCaptainWith(mate);
    step(3);
    // What a dead line lost: her window still has her as she was before the blows and casts that the server took.
    hero().setAttrValue(kAttrHp, veteran().get(kAttrHp) / 2);
    hero().setAttrValue(kAttrMp, veteran().get(kAttrMp) / 2);
    // Makes sure that the window and the server differ before the cut. If they were equal here,
    // the checks at the end would pass without anything having been sent.
    ASSERT_NE(hero().getHp(), veteran().get(kAttrHp));

    server().dropConnection(veteran());
    ASSERT_TRUE(waitUntil([&] { return findText(clientText(kReconnectText)) != nullptr; }, 5));
    tap(DialogCommon::kRightButton);
    ASSERT_TRUE(waitUntil([] { return LogicLogin::getSingleton()->isInGame(); }, 5));
    step(3);
    EXPECT_EQ(hero().getHp(), veteran().get(kAttrHp));
    EXPECT_EQ(hero().getMp(), veteran().get(kAttrMp));
}

// A line goes silent some seconds before the server gives it up, and what went down it meanwhile is lost: a wave that
// came, a monster that died, the captain's fall. Back on a new connection her window is given the fight as it stands,
// as her entry into the screen gave it.
TEST_F(TeamTest, AMemberBackOnANewConnectionInAFightIsShownTheFightAsItStands) {
    enum Text { kReconnectText = 60078 };
    auto captain = ScriptedClient::newPlayer(server(), "Brina");
    startAsMemberOf(captain);
    stepSeconds(0.5f);
    // The server's own records of the fight, by reference, so each later look sees the deaths and
    // arrivals that happened meanwhile.
    auto& fighters = battlefield().state<devserver::Fight>().fighters;
    // Collects anew at each call the enemies that are alive on the server. The set changes twice
    // in this test: one dies and two come.
    const auto foes = [&] {
        std::vector<devserver::Fighter*> alive;
        for (auto& [id, fighter] : fighters) {
            if (fighter.enemy && fighter.isAlive()) {
                alive.push_back(&fighter);
            }
        }
        return alive;
    };
    ASSERT_FALSE(foes().empty());
    // Kept by id, because a foe that has died is no longer in foes() but must still be looked up
    // in the hero's window.
    const std::uint64_t fallenFoe = foes().front()->id;

    devserver::Router& router = server().router();
    // Four kinds of message are dropped on their way, so the fight changes on the server while the
    // hero's window stays as it was. The rest of the traffic goes on as usual.
    router.suppress<MSG_MONSTER_GENERATED_IN_SCENE>();
    router.suppress<MSG_MONSTER_ATTR_CHANGED>();
    router.suppress<MSG_MONSTER_DIED>();
    router.suppress<MSG_ROLE_ATTRIBUTE>();
    // A blow as large as the health that is left kills the foe outright.
    hurt(*foes().front(), foes().front()->attributes().hp);
    const auto near = captain.role().position;
    const devserver::MonsterSpawn spawns[] = {{2000, near.x + 300, near.y}, {2001, near.x + 450, near.y}};
    const auto spawned = server().feature<devserver::Referee>().spawnMonsters(battlefield(), spawns);
    ASSERT_EQ(spawned.size(), 2U);
    devserver::Fighter& him = *devserver::Referee::fighterOf(captain.role());
    hurt(him, him.attributes().hp);
    step(3);
    // Given free again before the cut, since the reconnection may need the same kinds of message
    // to tell how the fight stands.
    router.restore<MSG_MONSTER_GENERATED_IN_SCENE>();
    router.restore<MSG_MONSTER_ATTR_CHANGED>();
    router.restore<MSG_MONSTER_DIED>();
    router.restore<MSG_ROLE_ATTRIBUTE>();
    // Both lines check that the window really is behind: it still has the dead foe and does not
    // know the new one. Without that the rest would prove nothing.
    ASSERT_TRUE(entities().getMonster(fallenFoe)) << "her window had the lost news";
    ASSERT_FALSE(entities().getMonster(spawned[0]));

    server().dropConnection(veteran());
    ASSERT_TRUE(waitUntil([&] { return findText(clientText(kReconnectText)) != nullptr; }, 5));
    tap(DialogCommon::kRightButton);
    ASSERT_TRUE(waitUntil([] { return LogicLogin::getSingleton()->isInGame(); }, 5));
    stepSeconds(1);
    for (const devserver::Fighter* foe : foes()) {
        const LandMonster* monster = entities().getMonster(foe->id);
        ASSERT_TRUE(monster && monster->getParent()) << "monster " << foe->id << " is not shown";
        // The monsters keep moving while the position travels, so the two may differ by less than
        // 40 and need not be equal.
        EXPECT_LT((monster->getPosition() - engine::Point(foe->ownPosition.x, foe->ownPosition.y)).length(), 40);
        EXPECT_EQ(monster->getLevel(), foe->level());
    }
    EXPECT_FALSE(entities().getMonster(fallenFoe)) << "the monster that died is still in the fight";
    const LandPlayer* figure = entities().getPlayer(captain.role().id());
    ASSERT_TRUE(figure && figure->getParent());
    EXPECT_TRUE(figure->getController()->isDead()) << "the captain fell";
}

// The news that a teammate went away, or came back, may go down her silent line too: back on a new connection her
// window shows whoever is there.
TEST_F(TeamTest, AMemberBackOnANewConnectionSeesWhoIsThere) {
    enum Text { kReconnectText = 60078 };
    auto captain = ScriptedClient::newPlayer(server(), "Brina");
    const std::uint64_t captainId = captain.role().id();
    startAsMemberOf(captain);
    stepSeconds(0.5f);
    ASSERT_TRUE(entities().getPlayer(captainId));
    // Cuts the line and accepts the reconnection. It is used twice, once for a mate who went away
    // and once for his return. An ASSERT in here ends the lambda only.
    const auto reconnect = [&] {
        server().dropConnection(veteran());
        ASSERT_TRUE(waitUntil([&] { return findText(clientText(kReconnectText)) != nullptr; }, 5));
        tap(DialogCommon::kRightButton);
        ASSERT_TRUE(waitUntil([] { return LogicLogin::getSingleton()->isInGame(); }, 5));
        stepSeconds(1);
    };

    // Her window is kept from hearing that he went, so his figure is left standing there. The
    // reconnection has to take it away.
    server().router().suppress<MSG_OBJECT_LEAVE>();
    captain.loseLine();
    step(3);
    server().router().restore<MSG_OBJECT_LEAVE>();
    ASSERT_TRUE(entities().getPlayer(captainId)) << "her window had the lost news";
    reconnect();
    EXPECT_FALSE(entities().getPlayer(captainId)) << "he is away";

    // The reverse case: he is back on the server, but the message that brings his figure is lost.
    // Now the reconnection has to add it.
    server().router().suppress<MSG_OBJECT_ENTER>();
    auto back = ScriptedClient::reentering(server(), captain.role());
    step(3);
    server().router().restore<MSG_OBJECT_ENTER>();
    ASSERT_FALSE(entities().getPlayer(captainId)) << "her window had the lost news";
    reconnect();
    const LandPlayer* figure = entities().getPlayer(captainId);
    ASSERT_TRUE(figure && figure->getParent()) << "he is back";
}

// Her line goes silent, and what the team does meanwhile goes down it unseen until the server gives it up. Back on a
// new connection, her window shows the team and the fight as they are now.
class TeamCutTest : public TeamTest {
protected:
    static constexpr int kReconnectText = 60078;

    // Runs the given acts while nothing that the server sends reaches the hero, then cuts the line
    // and reconnects. On return the client is in the game again and has had a second to take in
    // what it was told. The acts should end with a sync, so that the server has dealt with them
    // before the cut.
    void cutWhile(const std::function<void()>& meanwhile) {
        server().router().silenceLine(veteran().id());
        meanwhile();
        step(3);
        server().dropConnection(veteran());
        // Opened only after the old connection is dropped, so nothing from the silent time slips
        // through on it, and in time for the new connection to be heard.
        server().router().restoreLine(veteran().id());
        ASSERT_TRUE(waitUntil([&] { return findText(clientText(kReconnectText)) != nullptr; }, 5));
        tap(DialogCommon::kRightButton);
        ASSERT_TRUE(waitUntil([] { return LogicLogin::getSingleton()->isInGame(); }, 5));
        stepSeconds(1);
    }

    // Asks for a figure that is in the scene. One that is merely known, without a parent, does not
    // count as shown.
    static bool shows(std::uint64_t roleId) {
        const LandPlayer* figure = entities().getPlayer(roleId);
        return figure && figure->getParent();
    }
};

TEST_F(TeamCutTest, ACaptainWhoLeftTheFightForTownIsGoneFromIt) {
    auto captain = ScriptedClient::newPlayer(server(), "Brina");
    const std::uint64_t captainId = captain.role().id();
    startAsMemberOf(captain);
    stepSeconds(0.5f);
    ASSERT_TRUE(shows(captainId));
    ASSERT_FALSE(drivesMonsters());
    cutWhile([&] {
        captain.send(MSG_REQUEST_LEAVE_AREA{});
        followToMap(captain);
    });
    EXPECT_FALSE(shows(captainId)) << "he is in town";
    EXPECT_FALSE(isShown(BattleHud::kFirstTeammate));
    EXPECT_TRUE(drivesMonsters()) << "nobody else is here to drive them";
    // The card in the fight and the seat in the team are different things: he is gone from the
    // first but keeps the second.
    EXPECT_TRUE(team().getTeamMemberPlayerByid(captainId)) << "he is still in her team";
}

// The captain cleared the screen and took its exit while her line was silent: the exit takes all who are on the
// screen, her too, and back on a new connection she goes on to the next screen and finds him there.
TEST_F(TeamCutTest, AMemberWhoseCaptainWentOnToTheNextScreenFollowsHim) {
    auto captain = ScriptedClient::newPlayer(server(), "Brina");
    const std::uint64_t captainId = captain.role().id();
    startAsMemberOf(captain);
    // The exit appears once the wave is dead. It must be in the hero's window before the cut,
    // because its id is read from there.
    killWave();
    stepSeconds(2);
    ASSERT_FALSE(entities().portals.empty());
    const int exitId = entities().portals.getEntityByIndex(0)->getPortalId();
    cutWhile([&] {
        captain.send(MSG_REQUEST_TRANSMIT_TO{.portalId = exitId});
        followToMap(captain);
    });
    // Checks on the server that the captain did get to 202012 during the cut. The hero's window is
    // compared with the same id next.
    ASSERT_EQ(captain.role().position.mapId, kWarrenScreen + 1);
    ASSERT_TRUE(waitUntil([] { return LogicMap::getSingleton()->getScreenId() == kWarrenScreen + 1; }, 10));
    waitForFight();
    stepSeconds(1);
    EXPECT_EQ(veteran().position.mapId, kWarrenScreen + 1);
    EXPECT_TRUE(shows(captainId)) << "he is on this screen";
    EXPECT_TRUE(isShown(BattleHud::kFirstTeammate));
    EXPECT_FALSE(drivesMonsters()) << "he drives them";
    EXPECT_TRUE(team().getTeamMemberPlayerByid(captainId));
}

// He leaves the team, hands it to her, or puts her out of it.
enum class TeamChange { Leaves, HandsOver, PutsHerOut };

struct TeamChangeCase {
    const char* name;
    TeamChange change;
};

class TeamChangedDuringACutTest : public TeamCutTest, public WithParamInterface<TeamChangeCase> {};

const TeamChangeCase kTeamChanges[] = {
    {"Leaves", TeamChange::Leaves}, {"HandsOver", TeamChange::HandsOver}, {"PutsHerOut", TeamChange::PutsHerOut}};

INSTANTIATE_TEST_SUITE_P(Changes, TeamChangedDuringACutTest, ValuesIn(kTeamChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(TeamChangedDuringACutTest, HerWindowShowsWhatTheTeamBecame) {
    enum Tip { kDismissedTip = 1122, kJoinedTip = 1127, kRemovedTip = 1130 };
    const TeamChange change = GetParam().change;
    auto captain = ScriptedClient::newPlayer(server(), "Brina");
    const std::uint64_t captainId = captain.role().id();
    startAsMemberOf(captain);
    stepSeconds(0.5f);
    ASSERT_FALSE(team().isCaptain());
    ASSERT_FALSE(drivesMonsters());
    cutWhile([&] {
        switch (change) {
        case TeamChange::Leaves: captain.send(MSG_LEAVE_TEAM{}); break;
        case TeamChange::HandsOver: server().feature<Teams>().promote(veteran()); break;
        case TeamChange::PutsHerOut: captain.send(MSG_KICK_TEAMMATE{.roleId = veteran().id()}); break;
        }
        // The change has to be done on the server before cutWhile cuts the line, or it could
        // arrive on the new connection as ordinary news.
        captain.sync();
    });
    // The three changes differ in what is left. Leaves: a team of one that she leads. HandsOver:
    // both are in it and she leads. PutsHerOut: no team at all. In the first two she is captain,
    // and in all three she drives the monsters.
    const bool together = change == TeamChange::HandsOver;
    EXPECT_EQ(team().getTeamMemberPlayerByid(captainId) != nullptr, together);
    EXPECT_EQ(team().haveTeam(), change != TeamChange::PutsHerOut);
    EXPECT_EQ(team().isCaptain(), change != TeamChange::PutsHerOut) << "she leads what is left";
    EXPECT_EQ(Teams::of(veteran()) != nullptr, team().haveTeam());
    EXPECT_TRUE(drivesMonsters());
    // toasts() still holds the tip from joinTeamOf at the start of the test. Exactly one means
    // that the team record sent after the reconnection was not taken for a new joining.
    EXPECT_THAT(toasts(), Contains(tipText(kJoinedTip, "Owls")).Times(1)) << "she joined nothing again";
    EXPECT_THAT(toasts(), Contains(tipText(kRemovedTip)).Times(change == TeamChange::PutsHerOut ? 1 : 0));
    EXPECT_THAT(toasts(), Not(Contains(tipText(kDismissedTip)))) << "the team goes on without her";
}

// Put out of the team on a line that carried it, she is not told so again when the line is later cut.
TEST_F(TeamCutTest, AMemberPutOutOfTheTeamIsToldSoOnce) {
    enum Tip { kDismissedTip = 1122, kRemovedTip = 1130 };
    auto captain = ScriptedClient::newPlayer(server(), "Brina");
    startAsMemberOf(captain);
    captain.send(MSG_KICK_TEAMMATE{.roleId = veteran().id()});
    captain.sync();
    // The news must have arrived before the cut: this is the case in which she has been told
    // already.
    ASSERT_TRUE(waitUntil([] { return !team().haveTeam(); }));
    // A cut during which nothing happens, so whatever is told afterwards comes from the
    // reconnection alone.
    cutWhile([] {});
    EXPECT_FALSE(team().haveTeam());
    EXPECT_THAT(toasts(), Contains(tipText(kRemovedTip)).Times(1));
    EXPECT_THAT(toasts(), Not(Contains(tipText(kDismissedTip))));
}

// The stage ends while her line is silent: back on a new connection she is shown its result, with what it gave her.
struct EndDuringACut {
    const char* name;
    std::optional<AreaFailure> failure; // won without one
};

class TeamStageEndedDuringACutTest : public TeamCutTest, public WithParamInterface<EndDuringACut> {};

const EndDuringACut kEndsDuringACut[] = {
    {"Won", std::nullopt}, {"Lost", AreaFailure::Died}, {"TimeUp", AreaFailure::TimeEnded}};

INSTANTIATE_TEST_SUITE_P(Ends, TeamStageEndedDuringACutTest, ValuesIn(kEndsDuringACut),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(TeamStageEndedDuringACutTest, HerWindowShowsTheResult) {
    const EndDuringACut& end = GetParam();
    auto captain = ScriptedClient::newPlayer(server(), "Brina");
    startAsMemberOf(captain);
    stepSeconds(0.5f);
    cutWhile([&] {
        if (end.failure) {
            stages().fail(battlefield(), *end.failure);
        } else {
            stages().win(battlefield());
        }
    });
    // Loss by death and loss by time share one window; a win has its own.
    const ModuleID result = end.failure ? MODULE_AREAFAILED : MODULE_BATTLE_REZULT;
    ASSERT_TRUE(waitUntil([&] { return isOpen(result); }));
    EXPECT_FALSE(LogicArea::getSingleton()->inStage);
    // What the stage gave is compared with the server, because the messages that carried it went
    // down the silent line too.
    EXPECT_EQ(LogicHeroData::getSingleton()->gold, static_cast<std::uint64_t>(veteran().get(kAttrGold)));
    EXPECT_EQ(LogicHeroData::getSingleton()->experience, veteran().get(kAttrExperience));
    // An open window cannot show whether the result was taken twice. The count can, and it must
    // stand still through the second cut.
    const int results = LogicArea::getSingleton()->resultCount;

    // A result that did arrive is told again by the next reconnection, and shown once.
    cutWhile([] {});
    EXPECT_EQ(LogicArea::getSingleton()->resultCount, results);
    EXPECT_TRUE(isOpen(result));
}

// The stage was won and the captain took the team back to town while her line was silent: she goes there too.
TEST_F(TeamCutTest, AMemberWhomTheCaptainTookBackToTownGoesThere) {
    auto captain = ScriptedClient::newPlayer(server(), "Brina");
    startAsMemberOf(captain);
    stages().win(battlefield());
    // Here the result itself arrives before the cut. What is lost is the captain's leaving, which
    // takes the whole team to town.
    ASSERT_TRUE(waitUntil([&] { return isOpen(MODULE_BATTLE_REZULT); }));
    cutWhile([&] {
        captain.send(MSG_REQUEST_LEAVE_AREA{});
        followToMap(captain);
    });
    ASSERT_TRUE(waitUntil([] { return GameSceneManager::getInstance()->getRunningSceneID() == kCityScene; }, 5));
    stepSeconds(1);
    EXPECT_EQ(LogicMap::getSingleton()->getScreenId(), veteran().position.mapId);
    EXPECT_TRUE(server().feature<devserver::Maps>().instanceOf(veteran())->isTown());
    EXPECT_TRUE(team().getTeamMemberPlayerByid(captain.role().id()));
}

// The figures that come into view may be spread over several messages with several entries each,
// so all entries of all pages are searched for the role.
bool announces(const std::vector<MSG_OBJECT_ENTER>& pages, std::uint64_t roleId) {
    return std::ranges::any_of(pages, [&](const MSG_OBJECT_ENTER& page) {
        return std::ranges::any_of(page.entries(),
                                   [&](const ObjectEnter& entry) { return entry.motion.objectId == roleId; });
    });
}

// A member whose client was killed in town and relaunched, and her captain, see each other through the stage that he
// starts next: each window had stopped showing the other for a minute once, with nothing in the server's log.
TEST_F(TeamTest, ARelaunchedMemberIsSeenThroughTheNextStage) {
    auto mate = ScriptedClient::newPlayer(server(), "Brina");
    const std::uint64_t mateId = mate.role().id();
    standAtPortal(veteran());
    joinTeamOf(mate);
    server().feature<Teams>().promote(veteran());
    step(3);
    mate.loseLine();
    step(3);
    // The way in of a client that starts anew, not the reentering of one that lost its line. The
    // hero's side has to accept the new client under the old id.
    auto again = ScriptedClient::playing(server(), mate.role());
    stepSeconds(2);
    again.sync();
    // Cleared once she has settled in town. The entries read after the start are then those of the
    // stage, and not the ones from the town.
    again.clearInbox();
    open(MODULE_MY_TEAM);
    tap(MyTeam::kStart);
    followToMap(again);
    waitForFight();
    const auto entered = again.takeAll<MSG_OBJECT_ENTER>();
    EXPECT_TRUE(announces(entered, veteran().id()));
    // Looks each second for longer than a minute, so a figure that goes missing for only a part of
    // that time is noticed, and the message tells when.
    for (int second = 0; second < 70; ++second) {
        stepSeconds(1);
        again.sync();
        const LandPlayer* figure = entities().getPlayer(mateId);
        ASSERT_TRUE(figure && figure->getParent()) << "at " << second;
    }
    // The figure must not have been taken away and brought back between two looks either.
    EXPECT_THAT(again.takeAll<MSG_OBJECT_LEAVE>(), IsEmpty());
}

// The reverse of ARelaunchedMemberIsSeenThroughTheNextStage: now the hero's own client signs in
// again, and her captain is the scripted one.
TEST_F(TeamTest, ARelaunchedMemberSeesHerCaptainThroughTheNextStage) {
    enum Text { kDisconnectedText = 60002 };
    auto captain = ScriptedClient::newPlayer(server(), "Brina");
    captain.role().set(kAttrLevel, kTeamsLevel);
    const std::uint64_t captainId = captain.role().id();
    standAtPortal(veteran());
    joinTeamOf(captain);
    step(3);
    server().dropConnection(veteran());
    ASSERT_TRUE(waitUntil([&] { return findText(clientText(kDisconnectedText)) != nullptr; }, 5));
    tap(DialogCommon::kMiddleButton);
    waitForScene(kGameLoginScene);
    ASSERT_TRUE(enterTown(veteran()));
    step(3);
    ASSERT_TRUE(team().haveTeam());
    captain.sync();
    captain.clearInbox();
    ASSERT_EQ(captain.ask<MSG_TEAM_ENTER_AREA_R>(MSG_TEAM_ENTER_AREA{}).result, kResultOk);
    followToMap(captain);
    waitForFight();
    stepSeconds(1);
    const auto entered = captain.takeAll<MSG_OBJECT_ENTER>();
    EXPECT_TRUE(announces(entered, veteran().id()));
    for (int second = 0; second < 70; ++second) {
        stepSeconds(1);
        captain.sync();
        const LandPlayer* figure = entities().getPlayer(captainId);
        ASSERT_TRUE(figure && figure->getParent()) << "at " << second;
    }
    EXPECT_THAT(captain.takeAll<MSG_OBJECT_LEAVE>(), IsEmpty());
}

// A teammate who fell and whose line was then lost comes back to the others' windows fallen, as the server has him.
TEST_F(TeamTest, ATeammateWhoFellAndLostHisLineComesBackFallen) {
    auto mate = ScriptedClient::newPlayer(server(), "Brina");
    const std::uint64_t mateId = mate.role().id();
    startAsCaptainWith(mate);
    step(3);
    devserver::Fighter& him = *devserver::Referee::fighterOf(mate.role());
    hurt(him, him.attributes().hp);
    stepSeconds(1);
    // He must lie in the hero's window before the line is lost, so that his lying after the return
    // can be compared with it.
    ASSERT_TRUE(entities().getPlayer(mateId)->getController()->isDead());

    mate.loseLine();
    step(3);
    ASSERT_EQ(entities().getPlayer(mateId), nullptr);
    auto back = ScriptedClient::reentering(server(), mate.role());
    stepSeconds(1);
    const LandPlayer* figure = entities().getPlayer(mateId);
    ASSERT_TRUE(figure && figure->getParent());
    EXPECT_TRUE(figure->getController()->isDead()) << "he stands with no health";
    // Dead in the controller is not enough: the figure must not take the standing pose either when
    // it is built anew.
    EXPECT_FALSE(figure->isInState(EntityStateType::Idle));
}

// Checks both directions in one fight: what the hero does reaches the mate as messages, and what
// the mate sends moves her figure and hurts a monster in the hero's window.
TEST_F(TeamTest, TeammatesSeeEachOtherFight) {
    constexpr int kUpswing = 1041; // of the first career, which both have
    auto mate = ScriptedClient::newPlayer(server(), "Brina");
    startAsCaptainWith(mate);
    LandPlayer* figure = entities().getPlayer(mate.role().id());
    ASSERT_TRUE(figure && figure->getParent());
    ASSERT_TRUE(figure->getNameLabel()) << "a stage sends no full details, the team record names her";
    EXPECT_TRUE(figure->getNameLabel()->isVisible());
    EXPECT_EQ(figure->getNameLabel()->getText(), "Brina");
    mate.sync();
    mate.clearInbox();

    // The walk makes the moves and the tap makes the cast that the mate is expected to receive.
    walk({1, 0}, 0.5f);
    tap(BattleHud::kAttack);
    stepSeconds(0.3f);
    mate.sync();
    const auto heroCasts = mate.takeAll<MSG_USE_SKILL>();
    ASSERT_THAT(heroCasts, Not(IsEmpty()));
    EXPECT_EQ(heroCasts.front().caster.objectId, veteran().id());
    EXPECT_THAT(mate.takeAll<MSG_OBJECT_MOVE>(), Not(IsEmpty()));

    LandMonster* foe = entities().getMonsterByIndex(0);
    const int health = foe->getHp();
    mate.send(MSG_USE_SKILL{
        .caster = {.kind = kObjectPlayer, .objectId = mate.role().id()}, .skillId = kUpswing, .castSerial = 77});
    const FightObjectInfoSSB touched[] = {{.kind = kObjectMonster, .objectId = foe->getObjectId()}};
    // The cast and its hit are separate messages. Both carry the same skill and castSerial 77, so
    // the hit belongs to the cast before it.
    mate.send(MSG_HIT_BY_SKILL{
        .attacker = {.kind = kObjectPlayer, .objectId = mate.role().id()}, .skillId = kUpswing, .castSerial = 77}
                  .assign(touched));
    step(3);
    EXPECT_TRUE(figure->isInState(EntityStateType::Skill));
    waitUntil([&] { return foe->getHp() < health; }, 1);
    screenshot("team_fighting_together");
}

TEST_F(TeamTest, AMembersWindowMovesTheCaptainsMonstersAndTheCaptainBetweenReports) {
    auto captain = ScriptedClient::newPlayer(server(), "Brina");
    startAsMemberOf(captain);
    stepSeconds(1);
    ASSERT_FALSE(drivesMonsters());
    LandMonster* foe = entities().getMonsterByIndex(0);
    LandPlayer* figure = entities().getPlayer(captain.role().id());
    ASSERT_TRUE(figure);
    const engine::Point foeStart = foe->getPosition();
    const engine::Point mateStart = figure->getPosition();

    // Her client reports each only as a leg starts.
    const auto legOf = [](const LandEntity& entity, float direction) {
        return ObjectVelocityPostion{.objectId = entity.getObjectId(),
                                     .velocityX = direction,
                                     .x = static_cast<std::int16_t>(entity.getPositionX()),
                                     .y = static_cast<std::int16_t>(entity.getPositionY())};
    };
    captain.send(MSG_OBJECT_MOVE{}.assign(std::array{legOf(*foe, -1), legOf(*figure, 1)}));
    stepSeconds(1);
    EXPECT_TRUE(foe->isInState(EntityStateType::Run));
    // No second report is sent, so the window has to carry the walk on by itself. After one second
    // the way should be speed times 1, within 10.
    EXPECT_NEAR(foe->getPositionX(), foeStart.x - foe->getSpeedX(), 10) << "the monster walks in";
    EXPECT_NEAR(figure->getPositionX(), mateStart.x + figure->getSpeedX(), 10);
    screenshot("team_member_sees_monsters_walk_in");

    captain.send(MSG_OBJECT_MOVE{}.assign(std::array{legOf(*foe, 0)}));
    stepSeconds(0.5f);
    EXPECT_TRUE(foe->isInState(EntityStateType::Idle));
}

TEST_F(TeamTest, TheServersFigureOfTheBossWinsOverBlowsThatItNeverCounted) {
    constexpr int kUpswing = 1041;
    constexpr int kBossId = 2032;
    auto captain = ScriptedClient::newPlayer(server(), "Brina");
    startAsMemberOf(captain);
    veteran().set(kAttrAttack, 1'000'000);
    const devserver::MonsterSpawn spawns[] = {
        {kBossId, static_cast<int>(hero().getPositionX()) + 90, static_cast<int>(hero().getPositionY())}};
    const std::uint64_t bossId = server().feature<devserver::Referee>().spawnMonsters(battlefield(), spawns).at(0);
    stepSeconds(0.6f);
    LandMonster* boss = entities().getMonster(bossId);
    ASSERT_TRUE(boss);
    const std::string fullBars = textOf(BattleHud::kBossBarCount);

    // Her blows land in this window, and the server never hears of them.
    server().router().intercept<MSG_HIT_BY_SKILL>([](devserver::Client&, const MSG_HIT_BY_SKILL&) {});
    // A cast may miss, so it is tried up to four times and ends with the first that takes health.
    // The boss moves between casts, so before each one it is put 90 to the right of the hero
    // again.
    for (int cast = 0; cast < 4 && boss->getHp() == boss->getMaxHp(); ++cast) {
        boss->setPosition(hero().getPosition() + engine::Point(90, 0));
        hero().setDir(false);
        LogicSkillMgr::getSingleton()->castSkill(&hero(), kUpswing, true);
        stepSeconds(1);
    }
    ASSERT_LT(boss->getHp(), boss->getMaxHp());
    ASSERT_NE(textOf(BattleHud::kBossBarCount), fullBars);

    // One counted point of damage makes the server send its own figure for the boss. The window
    // must take that figure although it is higher than its own, which brings the bars back to
    // their full number.
    devserver::Fighter& counted = *battlefield().state<devserver::Fight>().find(bossId);
    hurt(counted, 1);
    EXPECT_EQ(boss->getHp(), counted.attributes().hp);
    EXPECT_EQ(textOf(BattleHud::kBossBarCount), fullBars);
    stepSeconds(1);
    screenshot("team_boss_bar_after_uncounted_blows");
    EXPECT_NEAR(view<BossProgress>(BattleHud::kBossBar)->getProgress(), 100, 0.1f);
}

TEST_F(TeamTest, ATeammateWhoFellBeforeComesIntoTheNextStageWithHerHealth) {
    auto mate = ScriptedClient::newPlayer(server(), "Brina");
    startAsCaptainWith(mate);
    LandPlayer* figure = entities().getPlayer(mate.role().id());
    ASSERT_TRUE(figure);
    // Far more than she has, so she falls whatever her level is. Her health must stop at 0.
    hurt(*devserver::Referee::fighterOf(mate.role()), 1'000'000);
    ASSERT_EQ(figure->getHp(), 0);

    mate.send(MSG_REQUEST_LEAVE_AREA{});
    followToMap(mate);
    LogicArea::getSingleton()->sendLeaveArea();
    waitForScene(kCityScene);

    open(MODULE_MY_TEAM);
    mate.clearInbox();
    tap(MyTeam::kStart);
    followToMap(mate);
    waitForFight();
    step(3);
    // Looked up again, since the figure of the first stage went with that stage and the old
    // pointer may not be used.
    figure = entities().getPlayer(mate.role().id());
    ASSERT_TRUE(figure);
    // Without this the next check would also pass for a figure that was given no health at all, as
    // 0 equals 0.
    EXPECT_GT(figure->getMaxHp(), 0);
    EXPECT_EQ(figure->getHp(), figure->getMaxHp()) << "she was healed in town, out of sight";
}

// One of the two falls in the stage, and both go back to town, each in a way that a fallen hero or her teammate may
// take. Healed on the way, she stands there in both windows, and comes into the next stage standing with her health.
enum class WayToTown {
    OfferFirst,       // she takes the revive offer's way back, and the other follows
    OtherLeavesFirst, // the other gives up the stage, and she then takes the offer
    StageWon,         // the stage is won while she lies, and the captain takes both back
};

struct FallCase {
    const char* name;
    bool heroFalls;
    bool heroLeads;
    WayToTown way;
};

class TeamFallTest : public TeamTest, public WithParamInterface<FallCase> {
protected:
    static constexpr int kCardBar = 2; // the health bar of a teammate's card in the HUD, after the card's own id

    // A scripted teammate who last stood in the same part of the town as the hero, so that each sees the other there.
    ScriptedClient mateByThePortal() {
        // The role is made and placed by hand before it enters the game, because newPlayer puts a
        // player into another part of the town, out of the hero's sight.
        devserver::Accounts& accounts = server().accounts();
        devserver::Role& role = accounts.createRole(accounts.named("Brina"), "Brina", kCareerFirst);
        role.set(kAttrLevel, kTeamsLevel);
        role.position = {kPortalScreen, 1850, 125};
        return ScriptedClient::playing(server(), role);
    }

    // The fallen hero's window offers her the way back to town after a moment.
    void heroTakesTheOffer() {
        ASSERT_TRUE(waitUntil([&] { return isShown(DialogCommon::kLeftButton); }, 5)) << "no revive offer";
        tap(DialogCommon::kLeftButton);
    }

    // Starts the next stage from town. Unlike startAsCaptainWith it neither makes a team nor
    // promotes anyone: the hero must already lead this mate.
    void heroLeads(ScriptedClient& mate) {
        open(MODULE_MY_TEAM);
        mate.clearInbox();
        tap(MyTeam::kStart);
        followToMap(mate);
        waitForFight();
    }

    // Alive, in the scene, in the standing pose and at full health, all at once. Each could be
    // wrong alone, such as a figure with its health back that still lies. A maximum of 0 does not
    // pass as full.
    static bool standsUnhurt(const LandPlayer* figure) {
        return figure && figure->getParent() && !figure->getController()->isDead() &&
               figure->isInState(EntityStateType::Idle) && figure->getMaxHp() > 0 &&
               figure->getHp() == figure->getMaxHp();
    }

    static bool wasToldFullHealth(ScriptedClient& client, const devserver::Role& of) {
        client.sync();
        // Keeps the last value told, since earlier messages may carry lower health. If nothing was
        // told, it stays -1 and does not equal the maximum.
        std::int64_t hp = -1;
        for (const MSG_ROLE_ATTRIBUTE& message : client.takeAll<MSG_ROLE_ATTRIBUTE>()) {
            for (const AttrTypeValueSSB& entry : message.entries()) {
                if (message.roleId == of.id() && entry.type == kAttrHp) {
                    hp = entry.value;
                }
            }
        }
        return hp == of.get(kAttrMaxHp);
    }
};

// When the mate falls, all three ways are played with the hero as captain and again with the mate
// as captain. When the hero falls, each way is played once, and she leads only in the first.
const FallCase kFalls[] = {
    {"MateTakesTheOfferFirst", false, true, WayToTown::OfferFirst},
    {"HeroLeavesBeforeHerFallenMate", false, true, WayToTown::OtherLeavesFirst},
    {"MateLiesAsTheStageIsWon", false, true, WayToTown::StageWon},
    {"FallenCaptainTakesTheOffer", false, false, WayToTown::OfferFirst},
    {"MemberLeavesBeforeHerFallenCaptain", false, false, WayToTown::OtherLeavesFirst},
    {"CaptainLiesAsTheStageIsWon", false, false, WayToTown::StageWon},
    {"HeroTakesTheOfferFirst", true, true, WayToTown::OfferFirst},
    {"MateLeavesBeforeTheFallenHero", true, false, WayToTown::OtherLeavesFirst},
    {"HeroLiesAsTheStageIsWon", true, false, WayToTown::StageWon},
};

INSTANTIATE_TEST_SUITE_P(Falls, TeamFallTest, ValuesIn(kFalls),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(TeamFallTest, TheFallenStandsInTownAndComesIntoTheNextStageStanding) {
    const FallCase& fall = GetParam();
    auto mate = mateByThePortal();
    if (fall.heroLeads) {
        startAsCaptainWith(mate);
    } else {
        startAsMemberOf(mate);
    }
    const devserver::Role& fallen = fall.heroFalls ? veteran() : mate.role();
    hurt(*devserver::Referee::fighterOf(fallen), 1'000'000);
    stepSeconds(1);
    if (!fall.heroFalls) {
        ASSERT_TRUE(entities().getPlayer(fallen.id())->getController()->isDead());
    }

    // The hero acts through her window or her logic, the mate by messages. A scripted mate also
    // has to report the map as loaded, or she would not arrive in town.
    const auto fallenTakesTheOffer = [&] {
        if (fall.heroFalls) {
            heroTakesTheOffer();
        } else {
            mate.send(MSG_REQUEST_LEAVE_AREA{});
            followToMap(mate);
        }
    };
    const auto otherLeaves = [&] {
        if (fall.heroFalls) {
            mate.send(MSG_REQUEST_LEAVE_AREA{});
            followToMap(mate);
        } else {
            LogicArea::getSingleton()->sendLeaveArea();
        }
    };
    switch (fall.way) {
    case WayToTown::OfferFirst:
        fallenTakesTheOffer();
        stepSeconds(1);
        otherLeaves();
        break;
    case WayToTown::OtherLeavesFirst:
        otherLeaves();
        stepSeconds(1);
        fallenTakesTheOffer();
        break;
    case WayToTown::StageWon:
        stages().win(battlefield());
        stepSeconds(1);
        // It is the captain who takes both to town. If the hero leads, the steps let her request
        // reach the server before the mate awaits the order to load.
        if (fall.heroLeads) {
            LogicArea::getSingleton()->sendLeaveArea();
            step(3);
            followToMap(mate);
        } else {
            mate.send(MSG_REQUEST_LEAVE_AREA{});
            followToMap(mate);
        }
        break;
    }
    // Each frame in town: she never lies there, not even for a moment before she gets up.
    bool seenLying = false;
    // Serves twice: as a condition it is true once the fallen one is seen in town, and at each
    // call it also notes whether she lies. The first frame in which she is seen is thus watched
    // too, and sixty more follow.
    const auto watch = [&] {
        const LandPlayer* figure = entities().getPlayer(fallen.id());
        const bool inTown = GameSceneManager::getInstance()->getRunningSceneID() == kCityScene;
        seenLying |= inTown && figure && figure->getParent() && figure->getController()->isDead();
        return inTown && figure && figure->getParent();
    };
    ASSERT_TRUE(waitUntil(watch));
    for (int frame = 0; frame < 60; ++frame) {
        step();
        watch();
    }
    mate.sync();
    step(3);
    ASSERT_TRUE(server().feature<devserver::Maps>().instanceOf(mate.role())->isTown());
    EXPECT_FALSE(seenLying);
    EXPECT_TRUE(standsUnhurt(&hero()));
    EXPECT_TRUE(standsUnhurt(entities().getPlayer(mate.role().id()))) << "the teammate in town";
    // The mate's side has no window to look at, so the health that the server told her client
    // stands for it.
    if (fall.heroFalls) {
        EXPECT_TRUE(wasToldFullHealth(mate, veteran())) << "her teammate's window has her healed";
    }
    screenshot("team_fallen_stands_in_town");

    if (fall.heroLeads) {
        heroLeads(mate);
    } else {
        mate.clearInbox();
        ASSERT_EQ(mate.ask<MSG_TEAM_ENTER_AREA_R>(MSG_TEAM_ENTER_AREA{}).result, kResultOk);
        followToMap(mate);
        waitForFight();
    }
    step(3);
    EXPECT_TRUE(standsUnhurt(&hero()));
    EXPECT_TRUE(standsUnhurt(entities().getPlayer(mate.role().id()))) << "the teammate in the next stage";
    // The card in the HUD has a health bar of its own, apart from the figure's health, and it must
    // be full as well.
    EXPECT_NEAR(view<HorizontalProgress>(BattleHud::kFirstTeammate + kCardBar)->getProgress(), 100, 0.1f);
}

TEST_F(TeamTest, TheTeamPortalWaitsForTheOthersAndTakesAllOn) {
    auto mate = ScriptedClient::newPlayer(server(), "Brina");
    startAsCaptainWith(mate);
    killWave();
    stepSeconds(2);

    // On foot, as a player goes: the portal stands where the lane lets her reach it.
    hero().setPosition({1000, 125});
    KeyboardHero keys;
    keys.hold(SDL_SCANCODE_D, true);
    // Reaching the portal does not take her through it: she is marked as waiting in it, by the
    // portal's id.
    EXPECT_TRUE(waitUntil([&] { return hero().getWaitingPortal() != 0; }, 10))
        << "the hero stands at " << hero().getPositionX();
    keys.releaseAll();
    // Asked at the moment of her arrival. Stepping in has only begun the wait for the others, so
    // no request to go on may have been sent.
    EXPECT_THAT(requests<MSG_REQUEST_TRANSMIT_TO>(), IsEmpty());
    waitUntil([&] { return mate.role().position.mapId == kWarrenScreen + 1; });
}

// The warren's portal lies beyond the end of the hero's lane, which keeps her swing clear of the buttons. It stands a
// stride inside that end: she who walks round it to the end stands beside it there, and walks into it from there.
TEST_F(TeamTest, AHeroWhoWalksRoundThePortalToTheLanesEndStandsBesideIt) {
    auto mate = ScriptedClient::newPlayer(server(), "Brina");
    startAsCaptainWith(mate);
    killWave();
    stepSeconds(2);
    // The portal is read by its index below, so the test has to stop here if the cleared wave did
    // not bring one.
    ASSERT_FALSE(entities().portals.empty());
    const engine::Point foot = entities().portals.getEntityByIndex(0)->getPosition();
    const engine::Rect& lane = LogicMask::getSingleton()->getLaneRect();
    // Below it, where it takes nobody in, to the lane's end.
    hero().setPosition({foot.x - 300, foot.y - 40});
    KeyboardHero keys;
    keys.hold(SDL_SCANCODE_D, true);
    float was = 0;
    // True when she is past the foot and stands where she stood at the last look. With looks at
    // foot.x + 8, + 14 and + 14 the third one ends the wait. The first look past the foot cannot,
    // as it is compared with 0.
    ASSERT_TRUE(waitUntil([&] {
        return hero().getPositionX() > foot.x && std::exchange(was, hero().getPositionX()) == hero().getPositionX();
    })) << "she stops at "
        << hero().getPositionX() << ", short of the far side of the portal's foot at " << foot.x;
    keys.releaseAll();
    EXPECT_GE(hero().getPositionX(), lane.maxX() - 1) << "she stopped short of the lane's end";
    // Up beside it.
    keys.hold(SDL_SCANCODE_W, true);
    // She goes from 40 below the foot to 20 above it, that is through the portal's height, but at
    // the far end of the lane. That she is still not waiting in it shows that there is room beside
    // it.
    ASSERT_TRUE(waitUntil([&] { return hero().getPositionY() >= foot.y + 20; }));
    keys.releaseAll();
    stepSeconds(1);
    EXPECT_EQ(hero().getWaitingPortal(), 0)
        << "she stands in the portal at " << hero().getPositionX() << ", its foot at " << foot.x;
    // Into it from the end.
    keys.hold(SDL_SCANCODE_A, true);
    EXPECT_TRUE(waitUntil([&] { return hero().getWaitingPortal() != 0; }, 5));
    keys.releaseAll();
}

TEST_F(TeamTest, AnotherStageAfterATeamsOwnIsChosenFromItsTown) {
    enum { kOther = 4 };
    auto mate = ScriptedClient::newPlayer(server(), "Brina");
    mate.role().set(kAttrLevel, 10); // the next warren's
    startAsCaptainWith(mate);
    winAndTapThroughTheSettlement();

    // The change of the team's stage is counted below, so what the mate was told earlier is put
    // away first.
    mate.clearInbox();
    tap(kOther);
    ASSERT_TRUE(isOpen(MODULE_SELECT_BATTLE));
    // The stage that was just played is left out of the offer, though the same list in town has it
    // for a captain.
    EXPECT_THAT(texts(window(MODULE_SELECT_BATTLE)),
                AllOf(Contains("Deep Warren"), Not(Contains("Goblin Warren")), Not(Contains("Bramble Road"))));
    screenshot("team_next_stage");
    tapText("Deep Warren");
    followToMap(mate);
    waitForFight();
    EXPECT_EQ(LogicMap::getSingleton()->getAreaId(), kDeepWarren);
    // The whole-number division cuts off the screen's digit, so any screen of Deep Warren will do.
    EXPECT_EQ(mate.role().position.mapId / 10, kDeepWarren);
    const auto changes = mate.takeAll<MSG_TEAM_INFO_CHANGE>();
    // Choosing the next stage also makes it the team's stage. The mate must be told so, and once
    // only.
    ASSERT_THAT(changes, SizeIs(1));
    EXPECT_EQ(changes[0].targetAreaId, kDeepWarren);
}

TEST_F(TeamTest, TheStagesEndQuestionOffersTheTownsStagesToo) {
    auto mate = ScriptedClient::newPlayer(server(), "Brina");
    startAsCaptainWith(mate);
    // The scene is the fight's, since startAsCaptainWith has just waited for the fight, so the
    // cast holds.
    static_cast<LandBattleScene&>(scene()).showDialog(LandBattleScene::kAreaEndDialog);
    tapText("Other stages");
    EXPECT_TRUE(isOpen(MODULE_SELECT_BATTLE));
    EXPECT_THAT(texts(window(MODULE_SELECT_BATTLE)),
                AllOf(Contains("Deep Warren"), Not(Contains("Goblin Warren")), Not(Contains("Bramble Road"))));
}

// The member is not left on the windows after a stage, whose choices the captain makes for the team.
TEST_F(TeamTest, TheMemberFollowsTheCaptainsChoiceAfterAStageAndIsToldWhere) {
    auto captain = ScriptedClient::newPlayer(server(), "Brina");
    startAsMemberOf(captain);
    stages().fail(battlefield(), AreaFailure::Died);
    ASSERT_TRUE(waitUntil([&] { return isOpen(MODULE_AREAFAILED); }));
    captain.clearInbox();
    // The captain's choice alone moves the team on. The hero taps nothing: her window for the lost
    // stage must close and the next fight begin.
    captain.send(MSG_ENTER_AREA_AFTER_SUCCESS{.areaId = kWarren});
    followToMap(captain);
    waitForFight();
    EXPECT_THAT(toasts(), Contains(tipText(1134, "Brina", "Goblin Warren")));
    EXPECT_FALSE(isOpen(MODULE_AREAFAILED));

    // Leaves the hero in front of the question what to do next, so the captain's way home must
    // also take her out of an open question.
    winAndTapThroughTheSettlement();
    captain.send(MSG_REQUEST_LEAVE_AREA{});
    followToMap(captain);
    ASSERT_TRUE(waitUntil([] { return GameSceneManager::getInstance()->getRunningSceneID() == kCityScene; }, 3));
    EXPECT_THAT(toasts(), Contains(tipText(1135, "Brina")));
    EXPECT_TRUE(team().haveTeam());
    settle();
    // The loss at the start would bring a reminder in town. The win in the same stage since then
    // has to cancel it.
    EXPECT_FALSE(isOpen(MODULE_BATTLE_FAIL_REMIND)) << "the stage lost before was fought again, and won";
    scene().getViewById(city::kCover)->setVisible(false, false);
    screenshot("team_member_led_back");
}

TEST_F(TeamTest, ACaptainWhoLeftBeforeTheResultLeavesTheMemberToFinishAndChoose) {
    auto captain = ScriptedClient::newPlayer(server(), "Brina");
    startAsMemberOf(captain);
    // He goes while the stage is still being fought, so he is not among those whom the result
    // concerns, and the choice after it is the hero's.
    captain.send(MSG_REQUEST_LEAVE_AREA{});
    followToMap(captain);
    stages().win(battlefield());
    ASSERT_TRUE(waitUntil([&] { return isOpen(MODULE_BATTLE_REZULT); }));
    // A second load of the town's map for him, while the hero looks at her result. A captain who
    // changes maps must not draw her along unless he was in the stage with her.
    server().feature<devserver::Maps>().sendToTown(captain.role());
    followToMap(captain);
    stepSeconds(1);
    EXPECT_EQ(GameSceneManager::getInstance()->getRunningSceneID(), kLandBattleScene);
    EXPECT_THAT(toasts(), Not(Contains(tipText(1135, "Brina")))) << "she walked about the town, and led nobody";
}

TEST_F(TeamTest, ARefusedEntryIsExplainedAndEndsTheWait) {
    veteran().set(kAttrStamina, 0);
    standAtPortal(veteran());
    LogicMap::getSingleton()->sendTransmitMsg(kStagePortal, kFirstStage);
    // The refusal has to end the state of being on the way. As long as it lasted, she could not be
    // taken for standing in town, and the wait would not end.
    waitUntil([] { return !LogicMap::getSingleton()->isTransmitting(); });
    EXPECT_THAT(toasts(), ElementsAre(tipText(1105)));
}

// The desktop closes the member's window, in town and in a fight: the game quits as by its own way out, so the server
// is told that she leaves, and her captain sees her leave the team and his fight at once, not when the hold for a lost
// line ends.
class TeamWindowClosedTest : public TeamTest, public WithParamInterface<bool> {};

// Closing the window is a real logout and not a lost line: the role is not held, so the team is
// left at once. The test asks the server's log, its team record and the captain's inbox.
TEST_P(TeamWindowClosedTest, AMemberWhoseWindowTheDesktopClosesLeavesTheTeamAtOnce) {
    const bool inFight = GetParam();
    auto captain = ScriptedClient::newPlayer(server(), "Brina");
    if (inFight) {
        startAsMemberOf(captain);
    } else {
        standAtPortal(veteran());
        joinTeamOf(captain);
    }
    captain.sync();
    captain.clearInbox();
    closeWindow();
    // Brings in all that the server sent him on the closing, so that the counts below are final.
    captain.sync();
    EXPECT_THAT(server().log().received<MSG_USER_LOGOUT>(veteran().id()), SizeIs(1));
    EXPECT_FALSE(veteran().isPlaying());
    EXPECT_EQ(Teams::of(veteran()), nullptr);
    EXPECT_THAT(captain.takeAll<MSG_TEAMMATE_LEAVE>(), SizeIs(1));
    ASSERT_TRUE(Teams::of(captain.role()));
    // The team itself lives on with the captain alone in it.
    EXPECT_THAT(Teams::of(captain.role())->members, SizeIs(1));
    if (inFight) {
        const auto left = captain.takeAll<MSG_OBJECT_LEAVE>();
        // One message and one figure: it was sent for her leaving, and the fight lost nobody else.
        ASSERT_THAT(left, SizeIs(1)) << "her figure leaves his fight";
        EXPECT_EQ(left.front().entries()[0].objectId, veteran().id());
    }
}

INSTANTIATE_TEST_SUITE_P(Where, TeamWindowClosedTest, Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "InAFight" : "InTown"); });

} // namespace
