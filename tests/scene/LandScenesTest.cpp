// The loading scene, the town and the battle scene.
#include "app/RPGGame.h"
#include "app/Toast.h"
#include "app/ui/base/View.h"
#include "battle/BattleUpdater.h"
#include "data/Tables.h"
#include "data/records/MonsterRecords.h"
#include "engine/core/Clock.h"
#include "engine/render/TextureCache.h"
#include "landbattle/entity/LandMonster.h"
#include "landbattle/entity/LandTransmit.h"
#include "logic/logicBattle/LogicBattleAI.h"
#include "logic/logicRes/LogicRes.h"
#include "net/messages/FightMessages.h"
#include "net/messages/LoginMessages.h"
#include "scene/CityScene.h"
#include "scene/LandBattleScene.h"
#include "scene/LoadMapScene.h"
#include "tests/support/WorldTest.h"

using testing::HasSubstr;
using testing::SizeIs;

namespace {

// Monsters and falls need a battle under way, so a test calls enterBattle before spawnMonster or
// fall.
class LandScenesTest : public WorldTest {
protected:
    // Announces the monster by the server's message and then looks it up by the object id 1 given
    // there. The table has to hold at least one row of the Common type. A second call within one
    // battle would announce the same id again.
    LandMonster* spawnMonster() {
        const auto* enemy = findRowIf<CDatasetEnemyData>([](const auto& row) { return row.type == EnemyType::Common; });
        push(MSG_MONSTER_GENERATED_IN_SCENE{}, {MonsterInfo{.typeId = enemy->id, .objectId = 1, .x = 800, .y = 120}});
        return entities().getMonster(1);
    }

    // Keeps only the operation of each request, so that a test can compare the whole sequence of
    // pauses and resumes at once. Reading doesn't clear the record: the background test finds two
    // operations after the first absence and four after the second.
    std::vector<FightOperation> pauseRequests() {
        std::vector<FightOperation> operations;
        for (const auto& request : requests<MSG_FIGHT_STATE_OPERATION>())
            operations.push_back(request.operation);
        return operations;
    }

    // Returns once the health of 0 has brought up a dialog, so a caller can read the revive offer
    // straight away. No other dialog may be open before the call, or the wait would end on that
    // one.
    void fall() {
        veteran().set(kAttrHp, 0);
        waitUntil([this] { return hasDialog(); }, 3);
    }
};

TEST_F(LandScenesTest, LoadingLastsASecondAndShowsATipForTheHerosLevel) {
    // The middle row covers level 50 alone, between neighbours that end at 49 and begin at 51. A
    // bound that is off by one would therefore show up as a wrong or missing tip.
    addContent("csv/sys_tips.csv", "1,1,49,For the young\n2,50,50,For the veteran\n3,51,99,For the old\n");
    enterTown(veteran());
    push(MSG_LOAD_MAP{.position = {kEastScreen, 900, 100}});
    stepSeconds(0.3f);
    screenshot("loading");
    EXPECT_EQ(Views(scene().getViewById(LoadMapScene::kTip)).getText(LoadMapScene::kTip), "For the veteran");
    EXPECT_EQ(scene().getSceneID(), kLoadMapScene);
    waitForScene(kCityScene);
}

// What a battle gained is told in toasts as the loading scene comes up.
TEST_F(LandScenesTest, TheToastsOfALoadLeaveItsTipInSight) {
    enterTown(veteran());
    push(MSG_LOAD_MAP{.position = {kEastScreen, 900, 100}});
    // Three toasts are made but two are expected on show after 0.7 seconds, so the box measured
    // below is that of a stack, not of a single line.
    for (const char* gain : {"Gained: Iron Ore × 3", "Gained: Minor Potion × 2", "Gained: Wolf Pelt × 1"}) {
        Toast::make(gain, 2);
    }
    stepSeconds(0.7f);
    // These two stop the test on failure, because the overlap check means something only while the
    // loading scene is up with toasts on it.
    ASSERT_EQ(scene().getSceneID(), kLoadMapScene);
    ASSERT_THAT(Toast::getInstance()->getShownTexts(), SizeIs(2));
    // Steps back from the centre by half the size to get the corner. A view of 200 by 40 centred
    // on (480, 300) gives a box that starts at (380, 280).
    const auto boxOf = [](const View* view) {
        const engine::Size size(view->getWidth(), view->getHeight());
        return engine::Rect(centerOf(view) - engine::Point(size.width / 2, size.height / 2), size);
    };
    const View* tip = scene().getViewById(LoadMapScene::kTip);
    EXPECT_FALSE(boxOf(Toast::getInstance()->getView()).intersects(boxOf(tip)));
    screenshot("loading_toasts");
    waitForScene(kCityScene);
}

TEST_F(LandScenesTest, TripsBetweenTownAndBattleLeaveNothingBehind) {
    // Puts the hero where each trip ends, so that the town he first leaves is the one he comes
    // back to.
    veteran().position = {kEastScreen, 900, 100};
    enterTown(veteran());
    const auto trip = [this] {
        enterBattle(firstStageScreen());
        // A blow would bring in the font of its numbers, which stays loaded: whether the fight came to one within the
        // trip was seen to vary with the machine's load.
        LogicBattleAI::getSingleton()->aiPaused = true;
        spawnMonster();
        stepSeconds(3);
        const std::size_t inBattle = engine::TextureCache::instance().getByteCount();
        loadMap(kEastScreen, 900, 100, kCityScene);
        stepSeconds(1);
        // Without this drop the comparison at the end would prove little: a cache that releases
        // nothing would also settle on equal counts.
        EXPECT_LT(engine::TextureCache::instance().getByteCount(), inBattle);
        return std::pair(BattleUpdater::getInstance()->getObjectCount(),
                         engine::TextureCache::instance().getByteCount());
    };
    // The first trip sets the baseline, as it may load things that stay loaded for good. Two more
    // trips must end on the same object and byte counts, so whatever a trip leaves behind shows up
    // as a difference.
    const auto afterFirst = trip();
    trip();
    EXPECT_EQ(trip(), afterFirst);
}

TEST_F(LandScenesTest, ALoadCountsEachPageThatItLoadsOnce) {
    veteran().position = {kEastScreen, 900, 100};
    enterTown(veteran());
    const LogicRes& pages = *LogicRes::getSingleton();
    enterBattle(firstStageScreen());
    EXPECT_GT(pages.getRequestedCount(), 0);
    // A page counted twice would push the loaded count above the requested one.
    EXPECT_EQ(pages.getLoadedCount(), pages.getRequestedCount());

    loadMap(kEastScreen, 900, 100, kCityScene);
    const int townPages = pages.getRequestedCount();
    EXPECT_GT(townPages, 0) << "the battle released them";
    EXPECT_EQ(pages.getLoadedCount(), townPages);
    // The same map at another x. The counts start again with each load, which is why they read 0
    // here and not the number from the load before.
    loadMap(kEastScreen, 500, 100, kCityScene);
    EXPECT_EQ(pages.getRequestedCount(), 0) << "the town's pages were kept";
    EXPECT_EQ(pages.getLoadedCount(), 0);
}

TEST_F(LandScenesTest, TheLeaveQuestionFreezesTheFightUntilItIsDismissed) {
    enterTown(veteran());
    enterBattle(firstStageScreen());
    const LandMonster* monster = spawnMonster();
    pressBack();
    // Taken once the question is open, so that steps made before the freeze don't count as
    // movement.
    const engine::Point frozenAt = monster->getPosition();
    stepSeconds(3);
    EXPECT_EQ(monster->getPosition(), frozenAt);
    screenshot("battle-leave");

    // The same key that opened the question dismisses it, and must send one Resume to match the
    // one Pause.
    pressBack();
    EXPECT_FALSE(game().isPaused());
    EXPECT_THAT(pauseRequests(), testing::ElementsAre(FightOperation::Pause, FightOperation::Resume));
    // An unpaused game isn't proof enough: the monster has to move again.
    waitUntil([&] { return monster->getPosition() != frozenAt; }, 10);
}

TEST_F(LandScenesTest, TheBackgroundPausesTheFightAndALongAbsenceEndsThePlay) {
    enterTown(veteran());
    enterBattle(firstStageScreen());
    const LandMonster* monster = spawnMonster();
    enterBackground();
    EXPECT_TRUE(game().isPaused());
    // One second short of the limit. After 249 seconds the fight simply goes on, while the 250
    // used further down end in a logout request.
    engine::Clock::advanceSeconds(249);
    enterForeground();
    const engine::Point frozenAt = monster->getPosition();
    EXPECT_THAT(pauseRequests(), testing::ElementsAre(FightOperation::Pause, FightOperation::Resume));
    EXPECT_FALSE(game().isPaused());
    EXPECT_THAT(requests<MSG_USER_LOGOUT>(), testing::IsEmpty());
    waitUntil([&] { return monster->getPosition() != frozenAt; }, 10);

    enterBackground();
    engine::Clock::advanceSeconds(250);
    enterForeground();
    step(2);
    EXPECT_THAT(requests<MSG_USER_LOGOUT>(), SizeIs(1));
    // Each absence adds a Pause and a Resume, 2 + 2 = 4, so even the one that ends the play sends
    // its Resume.
    EXPECT_THAT(pauseRequests(), SizeIs(4)) << "the fight was paused and went on";
}

TEST_F(LandScenesTest, LeavingLootBehindIsAskedAboutOnceMore) {
    enterTown(veteran());
    enterBattle(firstStageScreen());
    push(MSG_OBJECT_ENTER{.mapId = firstStageScreen()},
         {ObjectEnter{.kind = kObjectGoldDrop, .typeId = 50, .motion = {.objectId = 7, .x = 1200, .y = 100}}});
    // The back key brings up the leave question. Its right button must lead to a second question
    // while the gold lies there, and the request goes out only when that one is confirmed too.
    pressBack();
    tap(DialogCommon::kRightButton);
    settle();
    EXPECT_THAT(textOf(DialogCommon::kMessage), HasSubstr("loot"));
    EXPECT_THAT(requests<MSG_REQUEST_LEAVE_AREA>(), SizeIs(0));
    tap(DialogCommon::kRightButton);
    EXPECT_THAT(requests<MSG_REQUEST_LEAVE_AREA>(), SizeIs(1));
    EXPECT_FALSE(game().isPaused());
}

TEST_F(LandScenesTest, TheReviveOfferClosesOnRevivalAndGivesUpOnceWhenItRunsOut) {
    enterTown(veteran());
    enterBattle(firstStageScreen());
    // Set up before the fall, because the offer sends this request by itself when its time is up.
    server().router().answer<MSG_REQUEST_LEAVE_AREA>();
    fall();
    EXPECT_TRUE(hero().isDead());
    // The back key must not dismiss the offer, whose title goes on showing the seconds left.
    pressBack();
    EXPECT_EQ(textOf(DialogCommon::kTitle), "14");
    screenshot("battle-revive");
    // No button is tapped here: the restored health alone has to close the offer and raise the
    // hero.
    veteran().set(kAttrHp, 100);
    waitUntil([this] { return !hasDialog() && !hero().isDead(); }, 5);

    fall();
    // Longer than the count of 14, so that a second request would have time to show up in the
    // check below.
    stepSeconds(18);
    EXPECT_THAT(requests<MSG_REQUEST_LEAVE_AREA>(), SizeIs(1));
}

// A story that holds the fight over the offer holds its count-down too.
TEST_F(LandScenesTest, TheReviveOfferWaitsWhileTheFightIsHeld) {
    enterTown(veteran());
    enterBattle(firstStageScreen());
    server().router().answer<MSG_REQUEST_LEAVE_AREA>();
    fall();
    pressBack();
    ASSERT_EQ(textOf(DialogCommon::kTitle), "14");
    LogicBattleAI::getSingleton()->aiPaused = true;
    // Had the count gone on, these 20 seconds would have used up all 14 and sent the leave
    // request.
    stepSeconds(20);
    EXPECT_EQ(textOf(DialogCommon::kTitle), "14");
    EXPECT_THAT(requests<MSG_REQUEST_LEAVE_AREA>(), SizeIs(0));

    LogicBattleAI::getSingleton()->aiPaused = false;
    // The count resumes where it stopped: 14 - 5 = 9. The 13 seconds after that outlast the
    // remaining 9.
    stepSeconds(5);
    EXPECT_EQ(textOf(DialogCommon::kTitle), "9");
    stepSeconds(13);
    EXPECT_THAT(requests<MSG_REQUEST_LEAVE_AREA>(), SizeIs(1));
}

TEST_F(LandScenesTest, AWonStageEndsInTheVictoryPoseAndTheResult) {
    enterTown(veteran());
    enterBattle(firstStageScreen());
    push(MSG_SUCCESSED_IN_AREA{});
    // The pose has to come with a delay: it is not yet struck after 1.5 seconds, and the result
    // window opens only after it.
    stepSeconds(1.5f);
    EXPECT_FALSE(hero().isInState(EntityStateType::Victory));
    waitUntil([] { return hero().isInState(EntityStateType::Victory); }, 3);
    waitUntil([this] { return isOpen(MODULE_BATTLE_REZULT); }, 5);
}

TEST_F(LandScenesTest, TheTownOffersARechargeAndShowsTheGuidesArrows) {
    enterTown(veteran());
    CityScene::getRunning()->addLandArrow({1300, 300, 250, 100}, "Talk to him", 4);
    // Counted with the arrow in place and compared with one less, so whatever else lies on the
    // layer doesn't matter and removal must take exactly one node.
    const std::size_t withArrow = land().getLayer(kLandLayerBack)->getChildren().size();
    CityScene::getRunning()->removeLandArrow();
    EXPECT_THAT(land().getLayer(kLandLayerBack)->getChildren(), SizeIs(withArrow - 1));

    CityScene::offerRecharge();
    settle();
    EXPECT_THAT(textOf(DialogCommon::kMessage), HasSubstr("diamonds"));
}

} // namespace
