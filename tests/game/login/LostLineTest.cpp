// Wherever the player is when the line drops, the game says so and leads back to a login that works.
#include "app/GameSceneManager.h"
#include "app/SceneID.h"
#include "game/common/DialogCommon.h"
#include "net/Connection.h"
#include "net/messages/LoginMessages.h"
#include "net/messages/MapMessages.h"
#include "scene/BaseScene.h"
#include "tests/support/StageTest.h"
#include "util/CommonTexts.h"

#include <gmock/gmock.h>

#include <string>

namespace {

// Unscoped, so that the values pass as the plain numbers by which views are tapped and texts are
// looked up.
enum ArenaView { kChallenge = 19 };
enum TowerView { kFloorList = 20, kEnter = 31 };
enum ExpeditionView { kFight = 8, kFirstPoint = 101 };

enum Text { kDisconnectedText = 60002, kReconnectText = 60078 };

class LostLineTest : public StageTest {
public:
    using StageTest::enterStage;
    using StageTest::kFirstStage;
    using StageTest::stages;
    using StageTest::standAtPortal;
    using StageTest::waitForFight;

    void openInTown(ModuleID id) {
        standAtPortal(veteran());
        open(id);
        stepSeconds(0.6f);
    }
    // The two scenes are awaited in this order because the map is loaded before the battle. The
    // extra second lets the battle get going before a caller cuts the line.
    void waitForBattle() {
        waitForScene(kLoadMapScene);
        waitForScene(kLandBattleScene);
        stepSeconds(1);
    }
};

// A situation in which the line is lost. The notice is the kind of dialog expected there, and the
// test derives both the text and the button from it.
struct Place {
    const char* name;
    void (*enter)(LostLineTest&);
    BaseScene::DialogType notice;
};

class LostLineInEachPlaceTest : public LostLineTest, public testing::WithParamInterface<Place> {};

// Only the town expects the plain notice. The fights and the loading of a map offer a
// reconnection, as there is something to come back to.
const Place kPlaces[] = {
    {"town", [](LostLineTest& test) { test.standAtPortal(test.veteran()); }, BaseScene::kDisconnected},
    {"stage", [](LostLineTest& test) { test.enterStage(test.veteran(), LostLineTest::kFirstStage); },
     BaseScene::kReconnect},
    {"arena",
     [](LostLineTest& test) {
         test.openInTown(MODULE_ATHLETICS);
         test.tap(kChallenge);
         test.waitForBattle();
     },
     BaseScene::kReconnect},
    {"tower",
     [](LostLineTest& test) {
         test.openInTown(MODULE_TOWER);
         test.tapItem(kFloorList, 1);
         test.tap(kEnter);
         test.waitForFight();
     },
     BaseScene::kReconnect},
    {"expedition",
     [](LostLineTest& test) {
         test.openInTown(MODULE_EXPEDITION_BARRIER);
         test.tap(kFirstPoint);
         // The fight button is in the info window, which opens some time after the point is
         // tapped.
         test.waitUntil([&] { return test.isOpen(MODULE_EXPEDITION_BARRIER_INFO); });
         test.settle();
         test.tap(kFight);
         test.waitForBattle();
     },
     BaseScene::kReconnect},
    {"map_loading",
     [](LostLineTest& test) {
         test.standAtPortal(test.veteran());
         // The stage is entered through the server's side, and the row stops at the loading scene.
         // Waiting for the battle, as the other rows do, would miss the moment it is about.
         ASSERT_EQ(test.stages().enter(test.veteran(), LostLineTest::kFirstStage), kResultOk);
         test.waitForScene(kLoadMapScene);
     },
     BaseScene::kReconnect},
};

INSTANTIATE_TEST_SUITE_P(Places, LostLineInEachPlaceTest, testing::ValuesIn(kPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(LostLineInEachPlaceTest, ShowsTheNoticeAndLeadsToASecondLogin) {
    const Place& place = GetParam();
    place.enter(*this);
    // Taken before the line is cut, to prove afterwards that the notice came up in the same scene
    // and did not throw the player out first.
    const int scene = GameSceneManager::getInstance()->getRunningSceneID();
    server().dropConnections();

    const bool inTown = place.notice == BaseScene::kDisconnected;
    // The town expects text 60002 with a single middle button. Elsewhere it is 60078 with two
    // buttons, of which the left one gives up.
    const int notice = inTown ? kDisconnectedText : kReconnectText;
    ASSERT_TRUE(waitUntil([&] { return findText(clientText(notice)) != nullptr; }, 5)) << place.name;
    EXPECT_EQ(GameSceneManager::getInstance()->getRunningSceneID(), scene) << "the notice shows where the player was";
    screenshot(std::string("line_lost_") + place.name);

    tap(inTown ? DialogCommon::kMiddleButton : DialogCommon::kLeftButton);
    waitForScene(kGameLoginScene);
    EXPECT_TRUE(enterTown(veteran()));
    EXPECT_FALSE(hasDialog());
}

// The new line is connected some time before the server lets it back into the game. The stage that starts after the
// reconnection is whole: the server heard that its map had loaded, and sent its monsters.
TEST_F(LostLineTest, AStageWhoseMapLoadsAcrossAReconnectionHasItsMonsters) {
    standAtPortal(veteran());
    ASSERT_EQ(stages().enter(veteran(), kFirstStage), kResultOk);
    waitForScene(kLoadMapScene);
    // Set before the line is cut. Otherwise the way back could be finished before the test had a
    // look at the state in between.
    server().router().withhold<MSG_REENTER_GAME>();
    server().dropConnections();
    ASSERT_TRUE(waitUntil([&] { return findText(clientText(kReconnectText)) != nullptr; }, 5));
    // The right button reconnects, where the test above takes the left one to the login.
    tap(DialogCommon::kRightButton);
    ASSERT_TRUE(waitUntil([] { return Connection::getInstance()->isConnected(); }, 5));
    // Connected but not yet let back in: if the loading went on regardless, these 2 seconds would
    // be enough to show another scene.
    stepSeconds(2);
    EXPECT_EQ(GameSceneManager::getInstance()->getRunningSceneID(), kLoadMapScene) << "waits for the way back in";

    server().router().restore<MSG_REENTER_GAME>();
    ASSERT_TRUE(waitForScene(kLandBattleScene));
    // Monsters come from the server only after it has heard that the map is loaded, so their
    // arrival shows that this report was not lost with the old line.
    EXPECT_TRUE(waitUntil([] { return !entities().monsters.empty(); }, 10)) << "the stage has its monsters";
    EXPECT_FALSE(hasDialog());
}

} // namespace
