// The requests that a scene waits on (the way into the game, portals, stages' entries and exits, revival, sweeps and
// the contests' fights) wait for their answers a while. When the server drops one, the player is told within the
// deadline, and the notice leads to a new login that gets back in.
#include "app/SceneID.h"
#include "devserver/core/Router.h"
#include "game/common/DialogCommon.h"
#include "game/login/RoleChose.h"
#include "game/team/MyTeam.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicTeam/LogicTeam.h"
#include "net/messages/AreaMessages.h"
#include "net/messages/ArenaMessages.h"
#include "net/messages/ExpeditionMessages.h"
#include "net/messages/MapMessages.h"
#include "net/messages/RoleListMessages.h"
#include "net/messages/TeamMessages.h"
#include "tests/support/StageTest.h"
#include "util/CommonTexts.h"

#include <string>

namespace {

constexpr int kDisconnectedText = 60002;
constexpr int kMarketPortal = 100121; // in the square, to the market
constexpr int kMarketScreen = 10011;
constexpr int kTeamStage = 20201;
constexpr int kArenaChallenge = 19;
constexpr int kFirstExpeditionPoint = 101;
constexpr int kExpeditionFight = 8;

// The row type and the fixture name each other: a row takes the fixture by reference, and the
// fixture has the row as its parameter type. This declaration is all that the reference needs.
class DroppedAnswerTest;

// One request to leave unanswered. The name becomes part of the test's name and of the
// screenshot's, so it has to be unique and made of letters, digits and underscores. The type that
// restore names must be the one that ask silenced, or the silence would last into the second
// login.
struct DroppedAnswer {
    const char* name;
    // A plain function pointer, so a lambda in the table cannot capture anything and gets the
    // router handed in.
    void (*restore)(devserver::Router&);
    // Suppresses the answer and makes the request.
    void (*ask)(DroppedAnswerTest&);
};

// The using-declarations stand in the public part because the table's lambdas are not members and
// could not reach protected names of the base.
class DroppedAnswerTest : public StageTest, public testing::WithParamInterface<DroppedAnswer> {
public:
    using StageTest::enterStage;
    using StageTest::kFirstStage;
    using StageTest::kSecondStage;
    using StageTest::kStagePortal;
    using StageTest::standAtPortal;

    bool isToldOfTheLoss() { return findText(clientText(kDisconnectedText)) != nullptr; }

    // Silence the answer before calling this, as the tap already sets off the way into the game. A
    // failed sign-in ends only this helper, without the tap, and the calling test runs on.
    void enterFromTheRoleChoice() {
        ASSERT_TRUE(signIn(veteran().account()));
        tap(RoleChose::kEnter);
    }

    void leaveAStage() {
        enterStage(veteran(), kFirstStage);
        // Suppressed only after the stage has been entered. The way into the game needs the same
        // message, as the FirstMap row shows, so an earlier call would stall the player before
        // there was a stage to leave.
        server().router().suppress<MSG_LOAD_MAP>();
        LogicArea::getSingleton()->sendLeaveArea();
    }

    // The server takes the request and never answers it.
    template <class Request>
    void ignore() {
        // An answer without a message replaces the usual handling. This silences by the client's
        // request, where suppress names the server's own message; restore with the same type
        // undoes either.
        server().router().answer<Request>();
    }

    void openInTown(ModuleID id) {
        standAtPortal(veteran());
        open(id);
        stepSeconds(0.6f);
    }

    void startTheTeamsStage() {
        standAtPortal(veteran());
        LogicTeam::getSingleton()->onCreateTeam(kTeamStage, "Owls");
        // The server has to confirm the team first, since starting the stage is the captain's
        // part. On a timeout the helper returns here and nothing is silenced.
        ASSERT_TRUE(waitUntil([] { return LogicTeam::getSingleton()->isCaptain(); }));
        open(MODULE_MY_TEAM);
        settle();
        // Set as late as possible, so that making the team runs as usual and only the start goes
        // unanswered.
        ignore<MSG_TEAM_ENTER_AREA>();
        tap(MyTeam::kStart);
        // The player waits in the town.
        tap(MyTeam::kClose);
    }

    void fightAnExpeditionPoint() {
        openInTown(MODULE_EXPEDITION_BARRIER);
        tap(kFirstExpeditionPoint);
        // The fight's button belongs to the second window, which opens some time after the point
        // is tapped. Tapping without this wait could miss it.
        ASSERT_TRUE(waitUntil([&] { return isOpen(MODULE_EXPEDITION_BARRIER_INFO); }));
        settle();
        ignore<MSG_START_EXPEDITION_CHALLENGE>();
        tap(kExpeditionFight);
    }
};

// Gives the table a function whose address fits the restore field. It does the same as the lambdas
// written out in the first rows.
template <class Request>
void restoreRequest(devserver::Router& router) {
    router.restore<Request>();
}

// Each row gives one test. Portal and StageEntry silence the same message but send it through
// different calls, doTransmit and sendTransmitMsg, so both paths are held to the deadline.
const DroppedAnswer kAnswers[] = {
    {"FirstMap", [](devserver::Router& router) { router.restore<MSG_LOAD_MAP>(); },
     [](DroppedAnswerTest& test) {
         // Before the sign-in here, unlike in leaveAStage: the very first map is the one that must
         // not arrive.
         test.server().router().suppress<MSG_LOAD_MAP>();
         test.enterFromTheRoleChoice();
     }},
    {"RoleLoaded", [](devserver::Router& router) { router.restore<MSG_ROLE_LOAD_FINISH>(); },
     [](DroppedAnswerTest& test) {
         test.server().router().suppress<MSG_ROLE_LOAD_FINISH>();
         test.enterFromTheRoleChoice();
     }},
    {"TownMap", [](devserver::Router& router) { router.restore<MSG_LOAD_MAP>(); },
     [](DroppedAnswerTest& test) { test.leaveAStage(); }},
    {"Portal", restoreRequest<MSG_REQUEST_TRANSMIT_TO>,
     [](DroppedAnswerTest& test) {
         test.standAtPortal(test.veteran());
         test.ignore<MSG_REQUEST_TRANSMIT_TO>();
         LogicMap::getSingleton()->doTransmit(kMarketPortal);
     }},
    {"StageEntry", restoreRequest<MSG_REQUEST_TRANSMIT_TO>,
     [](DroppedAnswerTest& test) {
         test.standAtPortal(test.veteran());
         test.ignore<MSG_REQUEST_TRANSMIT_TO>();
         LogicMap::getSingleton()->sendTransmitMsg(DroppedAnswerTest::kStagePortal, DroppedAnswerTest::kFirstStage);
     }},
    {"StageAgain", restoreRequest<MSG_ENTER_AREA_AFTER_SUCCESS>,
     [](DroppedAnswerTest& test) {
         test.enterStage(test.veteran(), DroppedAnswerTest::kFirstStage);
         // The stage is entered with the server answering normally, then the repeat is silenced
         // just before it is asked for.
         test.ignore<MSG_ENTER_AREA_AFTER_SUCCESS>();
         LogicMap::getSingleton()->doAgain();
     }},
    {"Revival", restoreRequest<MSG_REQUEST_REVIVIFICATION_IN_AREA>,
     [](DroppedAnswerTest& test) {
         test.enterStage(test.veteran(), DroppedAnswerTest::kFirstStage);
         test.ignore<MSG_REQUEST_REVIVIFICATION_IN_AREA>();
         // Checks that the request really went out. Otherwise no answer would be due and the wait
         // for the notice would fail for a misleading reason.
         ASSERT_TRUE(LogicArea::getSingleton()->sendRevivification());
     }},
    {"Sweep", restoreRequest<MSG_SWEEP_AREA>,
     [](DroppedAnswerTest& test) {
         test.standAtPortal(test.veteran());
         test.ignore<MSG_SWEEP_AREA>();
         LogicArea::getSingleton()->requestSweep(DroppedAnswerTest::kSecondStage, 1);
     }},
    {"TeamStart", restoreRequest<MSG_TEAM_ENTER_AREA>, [](DroppedAnswerTest& test) { test.startTheTeamsStage(); }},
    {"ArenaStart", restoreRequest<MSG_START_ARENA_CHALLENGE>,
     [](DroppedAnswerTest& test) {
         test.openInTown(MODULE_ATHLETICS);
         test.ignore<MSG_START_ARENA_CHALLENGE>();
         test.tap(kArenaChallenge);
     }},
    {"ExpeditionPoint", restoreRequest<MSG_START_EXPEDITION_CHALLENGE>,
     [](DroppedAnswerTest& test) { test.fightAnExpeditionPoint(); }},
};

INSTANTIATE_TEST_SUITE_P(Answers, DroppedAnswerTest, testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

// The clock starts when ask returns. The notice must still be missing after 9.5 seconds and has to
// come within the next 3, so one at 10 seconds passes while one at 9 fails as too early.
TEST_P(DroppedAnswerTest, IsToldWithinTenSecondsAndANewLoginGetsIn) {
    GetParam().ask(*this);
    stepSeconds(9.5f);
    EXPECT_FALSE(isToldOfTheLoss());
    ASSERT_TRUE(waitUntil([&] { return isToldOfTheLoss(); }, 3));
    screenshot(std::string("dropped-") + GetParam().name);

    // Restored before the tap, because the button leads straight to a new login, and that needs
    // some of the silenced messages itself, such as the map.
    GetParam().restore(server().router());
    tap(DialogCommon::kMiddleButton);
    EXPECT_TRUE(enterTown(veteran()));
}

// A plain TEST_F on the parameterised fixture: it runs once, beside the table's tests, and must
// not call GetParam, which has no value here.
TEST_F(DroppedAnswerTest, APortalLeftUnansweredLetsTheNextTripThrough) {
    standAtPortal(veteran());
    ignore<MSG_REQUEST_TRANSMIT_TO>();
    ASSERT_TRUE(LogicMap::getSingleton()->doTransmit(kMarketPortal));
    ASSERT_TRUE(waitUntil([&] { return isToldOfTheLoss(); }, 12));
    server().router().restore<MSG_REQUEST_TRANSMIT_TO>();
    tap(DialogCommon::kMiddleButton);
    ASSERT_TRUE(enterTown(veteran()));

    // The first trip never got its answer. Had it been left marked as under way after the new
    // login, this second one would be turned away.
    ASSERT_TRUE(LogicMap::getSingleton()->doTransmit(kMarketPortal));
    EXPECT_TRUE(waitUntil([] { return LogicMap::getSingleton()->getScreenId() == kMarketScreen; }));
    waitForScene(kCityScene);
    // Checked after the city scene is up, so the mark of the second trip has had its chance to be
    // cleared by the arrival.
    EXPECT_FALSE(LogicMap::getSingleton()->isTransmitting());
}

} // namespace
