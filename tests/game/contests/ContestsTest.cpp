/*
 * Plays the arena, the tower, the expedition and the rankings from start to finish against the
 * development server that runs inside the test. A test usually sets the hero's state on the
 * server, opens a window in town, taps through to a fight, ends it with a helper and then checks
 * three sides: the texts on screen, the client's logic singletons and the requests that the server
 * received. State has to be set before the window or scene that reads it is opened, unless the
 * test is about a live update. Most waiting goes through conditions, and fixed delays are left for
 * animations.
 */
#include "devserver/features/Contests.h"
#include "app/DisplayManager.h"
#include "app/ui/base/View.h"
#include "app/ui/widget/NodeHostView.h"
#include "devserver/features/Bag.h"
#include "devserver/features/Fight.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/battle/BattleHudIds.h"
#include "game/city/CityViews.h"
#include "landbattle/NameStack.h"
#include "landbattle/entity/LandPlayer.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicAthletics/LogicAthletics.h"
#include "logic/logicBattle/LogicBattle.h"
#include "logic/logicBattle/LogicBattleAI.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "logic/logicExpedition/LogicExpedition.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicTower/LogicTower.h"
#include "net/messages/ArenaMessages.h"
#include "net/messages/ExpeditionMessages.h"
#include "net/messages/RankMessages.h"
#include "net/messages/RoleMessages.h"
#include "net/messages/TowerMessages.h"
#include "scene/ModuleManager.h"
#include "tests/support/Contrast.h"
#include "tests/support/StageTest.h"
#include "tests/support/ToastPlace.h"
#include "util/CommonTexts.h"
#include "util/FileUtils.h"

#include <gmock/gmock.h>

using testing::Contains;
using testing::HasSubstr;
using testing::IsSupersetOf;

namespace {

constexpr int kRivalPlate = 360;
constexpr int kIntro = 367;
enum ArenaView { kChallengesLeft = 17, kChallenge = 19, kCollect = 92, kRankTab = 102, kTopFace = 601 };
// The points count on from 101, so the second is 102 and the third 103.
enum MapView { kNextPage = 4, kLeague = 8, kFirstPoint = 101, kSecondPoint, kThirdPoint };
// Looked up inside one point's view and not in the whole window, since the points are told apart
// by their own ids only.
constexpr int kPointState = 4000;
constexpr int kPointPicture = 2000;
constexpr engine::Color3B kLockedColor{0xbe, 0x33, 0xff};
enum TowerView { kFloorList = 20, kEnter = 31, kContinue, kNextFloor = 35, kAward = 53 };
constexpr int kFight = 8;
constexpr int kLevelTab = 33;
constexpr int kRankList = 100001;

class ContestsTest : public StageTest {
protected:
    static LogicAthletics& arena() { return *LogicAthletics::getSingleton(); }

    // The hero has to be standing in town before a window can be opened over it.
    void openInTown(ModuleID id) {
        standAtPortal(veteran());
        openAndWait(id);
    }
    void openAndWait(ModuleID id) {
        open(id);
        // Gives the opening animation time to finish, so that taps and screenshots meet the window
        // at rest.
        stepSeconds(0.6f);
    }
    void waitForWindow(ModuleID id, float seconds = kWaitSeconds) {
        // A failed assertion leaves only this helper. The calling test goes on and reports its own
        // failures after this one.
        ASSERT_TRUE(waitUntil([&] { return isOpen(id); }, seconds)) << id;
        settle();
    }
    // Ready is the message by which the client reports that the intro is over:
    // MSG_ARENA_CHALLENGE_READY in the arena, MSG_AREA_CHALLENGE_READY in the expedition. It must
    // not have been sent 0.7 seconds into the scene, and the helper returns once it has been, or
    // when the wait runs out.
    template <class Ready>
    void waitForDuel() {
        waitForScene(kLandBattleScene);
        stepSeconds(0.7f);
        EXPECT_TRUE(requests<Ready>().empty());
        screenshot("duel_intro");
        waitUntil([&] { return !requests<Ready>().empty(); });
    }
    // Takes the veteran from town through the first point's info window into its duel, and returns
    // when the fight is about to start.
    void startExpeditionFight() {
        openInTown(MODULE_EXPEDITION_BARRIER);
        tap(kFirstPoint);
        waitForWindow(MODULE_EXPEDITION_BARRIER_INFO);
        EXPECT_THAT(texts(), Contains("-10%"));
        screenshot("expedition_point");
        tap(kFight);
        waitForDuel<MSG_AREA_CHALLENGE_READY>();
    }
};

TEST_F(ContestsTest, AnArenaWinTakesTheOpponentsPlace) {
    openInTown(MODULE_ATHLETICS);
    const int place = hero().getArenaRank();
    // The first opponent in the list stands one place above the hero, which is the place that the
    // win has to bring.
    ASSERT_EQ(arena().getChallengeByIndex4ListAdapter(0)->place, place - 1);
    tap(kChallenge);
    waitForDuel<MSG_ARENA_CHALLENGE_READY>();
    // The hero losing health shows that the rival really fights back before the duel is cut short.
    waitUntil([&] { return player().get(kAttrHp) < player().get(kAttrMaxHp); });
    screenshot("arena_fight");
    killWave();
    EXPECT_TRUE(isOpen(MODULE_EFFCET_GAMEWIN));
    // This flag brings the arena window back in town, which is awaited further down. After a loss
    // it stays false.
    EXPECT_TRUE(arena().reopenArena);
    waitForWindow(MODULE_PVP_RESULT);
    EXPECT_THAT(texts(), Contains("Arena points +30"));
    screenshot("arena_result");
    waitForScene(kCityScene);
    EXPECT_EQ(hero().getArenaRank(), place - 1);
    // A fight decided by a kill sends no stop request. Only the time-out test expects one.
    EXPECT_TRUE(requests<MSG_STOP_ARENA_CHALLENGE>().empty());
    waitForWindow(MODULE_ATHLETICS);
    stepSeconds(0.6f);
    EXPECT_EQ(textOf(kChallengesLeft), "Challenges: 4");
    screenshot("arena");
    tap(kRankTab);
    screenshot("arena_ranking");
}

// Each digit of the countdown, at rest, keeps off both fighters, the names over them and the plates at the top. (The
// closing word is wider than the room between the fighters, and keeps off the names alone.)
TEST_F(ContestsTest, TheDuelsCountdownKeepsOffTheFightersAndTheirPlates) {
    openInTown(MODULE_ATHLETICS);
    tap(kChallenge);
    waitForScene(kLandBattleScene);
    const auto* host = dynamic_cast<const NodeHostView*>(view(kIntro));
    ASSERT_NE(host, nullptr);
    // The plates do not move, so they are measured once. Names and fighters are measured again for
    // each frame in the loop.
    std::vector<engine::Rect> plates;
    for (const int plate : {int{BattleHud::kFace}, int{BattleHud::kHpBar}, int{BattleHud::kName},
                            int{BattleHud::kTimeLeft}, kRivalPlate}) {
        plates.push_back(view(plate)->getNode()->getWorldBoundingBox());
    }
    int atRest = 0;
    // The loop ends when the client reports ready. The limit counts only frames with a digit at
    // rest.
    while (requests<MSG_ARENA_CHALLENGE_READY>().empty() && atRest < 400) {
        step(1);
        const auto* word = dynamic_cast<const engine::Sprite*>(host->getContent());
        // Dereferences word without a check, so it may be called only after the null test that
        // comes first in the condition below.
        const auto isDigit = [&](const char* path) {
            return word->getFrame() == FileUtils::getAutoSpriteFrame(path).get();
        };
        // A scale other than 1 means that the digit is still growing or shrinking, and the closing
        // word is no digit. Both kinds of frame are skipped.
        if (!word || !word->isVisible() || word->getScaleX() != 1 || word->getScaleY() != 1 ||
            !std::ranges::any_of(std::array{"qmgui/pvp/pvp_3.png", "qmgui/pvp/pvp_2.png", "qmgui/pvp/pvp_1.png"},
                                 isDigit)) {
            continue;
        }
        if (++atRest == 5) {
            screenshot("duel_countdown");
        }
        std::vector<engine::Rect> kept = plates;
        // Adds the boxes of the names to those of the plates already in the list.
        NameStack::collectNameBoxes(kept);
        ASSERT_EQ(entities().players.size(), 2u);
        for (const LandPlayer* fighter : entities().players) {
            // Counts only the parts of the fighter that can be seen, so hidden ones do not widen
            // the box.
            kept.push_back(engine::drawnBoundsOf(*fighter, {.counts = engine::isSeen}));
        }
        const engine::Rect drawn = engine::drawnBoundsOf(*word);
        for (const engine::Rect& box : kept) {
            ASSERT_FALSE(drawn.overlaps(box))
                << "the countdown at " << drawn.minX() << "," << drawn.minY() << " meets " << box.minX() << ","
                << box.minY() << " " << box.width << "x" << box.height;
        }
    }
    // Without this the test would pass even if no digit had ever been found at rest.
    EXPECT_GT(atRest, 10);
}

TEST_F(ContestsTest, AnArenaTimeOutIsALossThatTheTownRemindsOf) {
    openInTown(MODULE_ATHLETICS);
    // Read before the challenge, because the rival is removed from the battle later and the name
    // is needed for three checks.
    const std::string rival = arena().findChallengeByPlace(1)->summary.name.str();
    tap(kTopFace);
    tapText("Confirm");
    waitForDuel<MSG_ARENA_CHALLENGE_READY>();
    devserver::Referee::endFight(battlefield());
    // The rival's figure is gone before the result, as the game takes away one who leaves the screen: dropping it from
    // the list alone would leave it on the stage, beating the hero down to the low-health pulse while the time runs
    // out.
    LogicBattle::getSingleton()->removePlayer(arena().opponentRoleId);
    // The fight has to run out its whole time, hence a limit of 110 seconds in place of the usual
    // one.
    waitForWindow(MODULE_PVP_RESULT, 110);
    EXPECT_THAT(texts(window(MODULE_PVP_RESULT)), Contains(rival)) << "facing the hero, whoever has left";
    screenshot("arena_result_lost");
    // The client itself asks to stop the fight when the time is up, and does so once.
    EXPECT_EQ(requests<MSG_STOP_ARENA_CHALLENGE>().size(), 1U);
    EXPECT_FALSE(arena().reopenArena);
    EXPECT_TRUE(arena().getRecordByIndex(0)->firstLoss);
    // The name is kept here across the change of scene, and the reminder window in town shows it.
    EXPECT_EQ(LogicArea::getSingleton()->failRemindText, rival);
    waitForScene(kCityScene);
    waitForWindow(MODULE_BATTLE_FAIL_REMIND);
    EXPECT_THAT(texts(), Contains(HasSubstr(rival)));
}

TEST_F(ContestsTest, AResultPanelClosedEarlyLeavesNoExitBehind) {
    openInTown(MODULE_ATHLETICS);
    // Opened without any duel before it, as only the panel's own delayed exit matters here.
    openAndWait(MODULE_PVP_RESULT);
    ModuleManager::getSingleton()->closeModule(MODULE_PVP_RESULT);
    // Long enough for that exit to be sent if it had outlived the panel.
    stepSeconds(5);
    EXPECT_TRUE(requests<MSG_EXIT_ARENA>().empty());
}

TEST_F(ContestsTest, ChallengesAreBoughtAndThePlaceRewardCollected) {
    // With no challenge left, the button offers to sell some. The purchase costs 50 of the 60
    // diamonds and brings the count to 5.
    veteran().set({{kAttrArenaChallengesLeft, 0}, {kAttrDiamonds, 60}});
    openInTown(MODULE_ATHLETICS);
    tap(kChallenge);
    tapText("Confirm");
    waitUntil([&] { return textOf(kChallengesLeft) == "Challenges: 5"; });
    EXPECT_EQ(veteran().get(kAttrDiamonds), 10);

    // Counted before the tap, so the check needs only a rise and not the size of the reward.
    const int medals = devserver::Bag::count(veteran(), kPropsSundry, 1);
    tap(kCollect);
    waitUntil([] { return LogicHeroData::getSingleton()->arenaPlaceReward == 0; });
    EXPECT_GT(devserver::Bag::count(veteran(), kPropsSundry, 1), medals);
}

TEST_F(ContestsTest, TheArenaWindowFollowsThePlaceAndLeadsToItsShop) {
    openInTown(MODULE_ATHLETICS);
    // Changed on the server while the window is open, and the client is given three frames to
    // follow.
    veteran().set(kAttrArenaPlace, 101);
    step(3);
    // At place 101 each tap is answered by a toast and not by a question. Tapping three times lets
    // the toasts pile up for the check of what they cover.
    for (int taps = 0; taps < 3; ++taps) {
        tap(kTopFace);
    }
    EXPECT_THAT(toasts(), Contains(HasSubstr("best 100")));
    EXPECT_FALSE(hasDialog());
    stepSeconds(1.5f);
    EXPECT_FALSE(aToastCovers(view(kChallenge)));
    EXPECT_FALSE(aToastCovers(findText("Shop")));
    veteran().set(kAttrArenaPlace, 1);
    step(3);
    EXPECT_THAT(texts(), Contains("Nobody is placed above you."));
    screenshot("arena_champion");
    tapText("Shop");
    waitForWindow(MODULE_NPC_SHOP);
}

TEST_F(ContestsTest, OnlyTenRecordsAreKeptAndOnlyTheNewestDefeatIsMarked) {
    standAtPortal(veteran());
    // The hero defends in all twelve and loses the first eleven. Records 3 to 12 are kept, newest
    // first, so index 0 is the won defence and index 1 the latest defeat.
    for (int id = 1; id <= 12; ++id) {
        veteran().send(MSG_NEW_ARENA_RECORD{
            .record = {
                .saved = {.challengerId = 1, .defenderId = veteran().id(), .challengerWon = id < 12, .recordId = id}}});
    }
    step(15);
    ASSERT_EQ(arena().getRecordAmount(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(arena().getRecordByIndex(i)->firstLoss, i == 1) << i;
    }
    // The won defence that came last does not clear what the earlier defeats have set.
    EXPECT_TRUE(arena().beatenAsDefender);
    EXPECT_FALSE(arena().newLossMark);
}

TEST_F(ContestsTest, TheTownBadgesADefeatInTheArenaAndTowerAwardsUntilTheyAreSeen) {
    // Awards are taken up to floor 2 and the best floor is 4, which leaves floors 3 and 4 to
    // collect and a badge that reads 2.
    veteran().change<devserver::Climb>() = {.info = {.floorAwardTakenUpTo = 2, .climbFloor = 4, .bestFloor = 4},
                                            .day = server().clock().today()};
    standAtPortal(veteran());
    View* arenaMark = cornerMarkOf(MODULE_ATHLETICS);
    View* towerMark = cornerMarkOf(MODULE_TOWER);
    ASSERT_TRUE(arenaMark && towerMark);
    EXPECT_TRUE(towerMark->isVisible());
    EXPECT_EQ(textOf(towerMark->getId()), "2");
    EXPECT_FALSE(arenaMark->isVisible());

    // A defence that the hero won is no news; a defeat is.
    const auto defence = [&](bool lost, int recordId) {
        veteran().send(MSG_NEW_ARENA_RECORD{
            .record = {
                .saved = {.challengerId = 1, .defenderId = veteran().id(), .challengerWon = lost, .recordId = recordId},
                .challengerName = "Brannoc"}});
        step(5);
    };
    defence(false, 1);
    EXPECT_FALSE(arenaMark->isVisible());
    defence(true, 2);
    EXPECT_TRUE(arenaMark->isVisible());
    tap(city::kMenuSwitch);
    stepSeconds(0.4f);
    screenshot("town_badges");

    openFromMenu(MODULE_ATHLETICS);
    waitForWindow(MODULE_ATHLETICS);
    // Opening the arena window is enough to count the defeat as seen.
    EXPECT_FALSE(arena().beatenAsDefender);
    EXPECT_FALSE(arenaMark->isVisible());
    ModuleManager::getSingleton()->closeModule(MODULE_ATHLETICS);
    settle();

    openFromMenu(MODULE_TOWER);
    waitForWindow(MODULE_TOWER);
    tap(kAward);
    // The tower's badge goes only when the awards are collected, not when the window is opened.
    waitUntil([] { return !LogicTower::getSingleton()->isCanGetTowerFloorAward(); });
    EXPECT_FALSE(towerMark->isVisible());
}

TEST_F(ContestsTest, TheTowerIsClimbedFromAnOpenGroup) {
    veteran().set(kAttrVipLevel, 2); // ten per cent more experience
    openInTown(MODULE_TOWER);
    EXPECT_EQ(requests<MSG_RANK_INFO>().back().kind, kRankKindTower);
    // Row 2 is a group that is not open yet, so the enter button must send nothing. The touch goes
    // to a bare position, as the button is not expected to react.
    tapItem(kFloorList, 2);
    tapAt(centerOf(view(kEnter)));
    EXPECT_TRUE(requests<MSG_ENTER_TOWER>().empty());
    tapItem(kFloorList, 1);
    screenshot("tower");
    tap(kEnter);
    waitForFight();
    killWave();
    waitForWindow(MODULE_TOWER_PASS);
    EXPECT_THAT(texts(), IsSupersetOf({"Floor 11", "3303"})) << "3000 and its ninety-ninths, cut";
    // Leaves time for the ordinary battle result to appear, which it must not do after a tower
    // floor.
    stepSeconds(3);
    EXPECT_FALSE(isOpen(MODULE_BATTLE_REZULT));
    screenshot("tower_pass");
    tap(kNextFloor);
    stepSeconds(0.5f);
    // The question does not have to come up, so the test takes either way to floor 12.
    if (findText("Confirm")) {
        tapText("Confirm");
    }
    waitUntil([] { return LogicTower::getSingleton()->currentFloor == 12; });
}

TEST_F(ContestsTest, TowerAwardsAreCollectedAndAContinueIsPaidFor) {
    auto& climb = veteran().change<devserver::Climb>();
    // One award is left to collect here, the one for floor 4.
    climb = {.info = {.floorAwardTakenUpTo = 3, .climbFloor = 4, .bestFloor = 4}, .day = server().clock().today()};
    veteran().set(kAttrDiamonds, 100);
    openInTown(MODULE_TOWER);
    tap(kAward);
    waitUntil([] { return !LogicTower::getSingleton()->isCanGetTowerFloorAward(); });
    // The effect that shows the gained props has to be gone before the next button is tapped.
    waitUntil([&] { return !isOpen(MODULE_GAIN_PROP_EFFECT); });
    tap(kContinue);
    tapText("Confirm");
    waitForFight();
    EXPECT_EQ(LogicTower::getSingleton()->currentFloor, 5);
    // The continue costs 15 of the 100 diamonds and leads to floor 5, the one after the climb's
    // floor 4.
    EXPECT_EQ(veteran().get(kAttrDiamonds), 85);
}

TEST_F(ContestsTest, AnAwardFloorBeyondTheTableShowsNoAward) {
    constexpr int kFirstAward = 51, kSecondAward = 52;
    // All sixty floors are climbed and their awards taken, so the window looks for one at floor 61
    // and has to leave both award texts empty.
    veteran().change<devserver::Climb>() = {.info = {.floorAwardTakenUpTo = 60, .climbFloor = 60, .bestFloor = 60},
                                            .day = server().clock().today()};
    openInTown(MODULE_TOWER);
    EXPECT_EQ(textOf(kFirstAward), "");
    EXPECT_EQ(textOf(kSecondAward), "");
    EXPECT_THAT(texts(), Contains("Award for floor 61"));
}

TEST_F(ContestsTest, AContinueLeftForTheDayIsTakenAtOnceAndFree) {
    // The climb stands at floor 4 although the best is 9: continuing goes on from the climb and
    // leads to floor 5.
    veteran().change<devserver::Climb>() = {.info = {.climbFloor = 4, .bestFloor = 9, .continuesLeft = 1},
                                            .day = server().clock().today()};
    veteran().set(kAttrDiamonds, 100);
    openInTown(MODULE_TOWER);
    tap(kContinue);
    EXPECT_EQ(findText("Confirm"), nullptr) << "no price to confirm";
    // The request is already there without any waiting, since no question stands in between.
    EXPECT_EQ(requests<MSG_FOLLOW_CHALLENGE_TOWER>().size(), 1U);
    waitForFight();
    EXPECT_EQ(LogicTower::getSingleton()->currentFloor, 5);
    EXPECT_EQ(veteran().get(kAttrDiamonds), 100);
    EXPECT_EQ(veteran().state<devserver::Climb>().info.continuesLeft, 0);
}

// What a hint or a story holds of the fight is left out of the count-down and the time score, as it is of a stage's
// clear time.
TEST_F(ContestsTest, APointsTimeScoreLeavesOutTheTimeThatTheFightIsHeld) {
    startExpeditionFight();
    LogicBattleAI::getSingleton()->aiPaused = true;
    // The client's pause has to reach the server's fight, which then notes when the hold began.
    ASSERT_TRUE(waitUntil([&] { return battlefield().state<devserver::Fight>().pausedSince.has_value(); }, 1));
    const std::string shown = textOf(BattleHud::kTimeLeft);
    stepSeconds(3);
    EXPECT_EQ(textOf(BattleHud::kTimeLeft), shown) << "the count-down runs behind the hold";
    // Only the server's clock jumps. Had the hold been counted, the score time below would be over
    // 100 seconds and not under 30.
    server().clock().advance(std::chrono::seconds(100));
    LogicBattleAI::getSingleton()->aiPaused = false;
    // The fight is finished only after the server has seen the hold end, so that the whole jump
    // falls inside it.
    ASSERT_TRUE(waitUntil([&] { return !battlefield().state<devserver::Fight>().pausedSince.has_value(); }, 1));
    killWave();
    waitForWindow(MODULE_EXPEDITION_SUCCEED);
    const auto scores = server().log().sent<MSG_SEND_AREA_PASS_SCORE_INFO>(veteran().id());
    // Asserted because the lines below read the first entry.
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_LT(scores.front().scoreTime, 30);
    EXPECT_GT(scores.front().scoreFigure2, 90);
}

TEST_F(ContestsTest, AWonPointIsScoredAndItsBoxOpened) {
    startExpeditionFight();
    killWave();
    waitForWindow(MODULE_EXPEDITION_SUCCEED);
    // The scores are written by an animation that has to run out before the texts are read.
    stepSeconds(3.5f);
    EXPECT_THAT(texts(), IsSupersetOf({"Time", "Run total"}));
    // The result panel's total and the expedition's own sum for run 1 are kept apart and have to
    // agree.
    EXPECT_EQ(LogicArea::getSingleton()->scoreTotal, LogicExpedition::getSingleton()->getTotalScore(1));
    screenshot("expedition_won");
    tapText("Continue");
    waitForWindow(MODULE_DIALOG_BATTLE_END);
    openAndWait(MODULE_EXPEDITION_BARRIER);
    screenshot("expedition_map");
    // Searches within the third point's view, so that the state found belongs to that point.
    View* locked = Views(window(MODULE_EXPEDITION_BARRIER).find(kThirdPoint)).find(kPointState);
    EXPECT_GE(contrastBehind(*this, locked, kLockedColor), kSmallTextContrast);
    // The lock is narrower than a face would be.
    const View* lock = Views(window(MODULE_EXPEDITION_BARRIER).find(kThirdPoint)).find(kPointPicture);
    ASSERT_TRUE(lock);
    // The sizes are in layout units and grow with the display, hence the factor.
    EXPECT_FLOAT_EQ(lock->getMeasuredWidth(), 60 * displayScale());
    EXPECT_FLOAT_EQ(lock->getMeasuredHeight(), 76 * displayScale());
    // The second point has not been won, so the third only tells what has to be done first.
    tap(window(MODULE_EXPEDITION_BARRIER).find(kThirdPoint));
    EXPECT_THAT(toasts(), Contains(HasSubstr("before this one")));
    // A tap on the point just won opens its box: the gold is announced and the point then reads as
    // collected.
    tap(window(MODULE_EXPEDITION_BARRIER).find(kFirstPoint));
    stepSeconds(1);
    EXPECT_THAT(toasts(), Contains(HasSubstr("500 gold")));
    EXPECT_THAT(texts(), Contains("Collected"));
    openAndWait(MODULE_EXPEDITION_PERSONAL_RESULT);
    screenshot("expedition_personal");
    openAndWait(MODULE_EXPEDITION_BARRIER_REWARD);
    EXPECT_THAT(texts(window(MODULE_EXPEDITION_BARRIER_REWARD)), Contains("500"));
    screenshot("expedition_point_reward");
}

TEST_F(ContestsTest, ALostPointCannotBeFoughtAgain) {
    startExpeditionFight();
    // Far more than the hero's health, so that he falls at once.
    hurtHero(1'000'000);
    waitForWindow(MODULE_EXPEDITION_FAIL);
    screenshot("expedition_lost");
    tapText("To town");
    waitForWindow(MODULE_BATTLE_FAIL_REMIND);
    // The reminder of the defeat comes up by itself in town and is closed before the map is
    // opened.
    ModuleManager::getSingleton()->closeModule(MODULE_BATTLE_FAIL_REMIND);
    stepSeconds(1);
    openAndWait(MODULE_EXPEDITION_BARRIER);
    tap(window(MODULE_EXPEDITION_BARRIER).find(kFirstPoint));
    waitForWindow(MODULE_EXPEDITION_BARRIER_INFO);
    // The info window still opens for a lost point. The refusal comes as a toast when the fight is
    // asked for.
    tap(kFight);
    EXPECT_THAT(toasts(), Contains(HasSubstr("cannot be fought again")));
}

TEST_F(ContestsTest, ADefeatWithoutAReasonStillShowsAPicture) {
    constexpr int kReason = 2;
    standAtPortal(veteran());
    // Set by hand, so that the window opens with no fight and no known cause behind it.
    LogicArea::getSingleton()->failKind = AreaFailure::None;
    openAndWait(MODULE_EXPEDITION_FAIL);
    const View* reason = window(MODULE_EXPEDITION_FAIL).get(kReason);
    ASSERT_TRUE(reason);
    EXPECT_NE(reason->getBackground(), nullptr);
    screenshot("expedition_lost_without_reason");
}

TEST_F(ContestsTest, ARefusedFightLeavesNoSpinnerUp) {
    constexpr int kOpponentGoneResult = 26002;
    // The canned reply has to be in place before the fight is asked for.
    server().router().answer<MSG_START_EXPEDITION_CHALLENGE>(
        MSG_START_EXPEDITION_CHALLENGE_R{.result = kOpponentGoneResult});
    openInTown(MODULE_EXPEDITION_BARRIER);
    tap(kFirstPoint);
    waitForWindow(MODULE_EXPEDITION_BARRIER_INFO);
    tap(kFight);
    // The spinner is up while the request is on its way.
    EXPECT_TRUE(hasDialog());
    waitUntil([&] { return !toasts().empty(); });
    // The result code of the refusal is turned into the text of tip 2004.
    EXPECT_THAT(toasts(), Contains(tipText(2004)));
    // It goes by itself, as nothing answers it.
    EXPECT_TRUE(waitUntil([&] { return !hasDialog(); }, 2));
}

TEST_F(ContestsTest, GivingUpAFightReopensTheMapWhosePagesTurn) {
    startExpeditionFight();
    // Back asks before it gives up the fight, and the answer leads to town, where the map opens
    // without a tap.
    pressBack();
    tapText("Confirm");
    waitForScene(kCityScene);
    waitForWindow(MODULE_EXPEDITION_BARRIER);
    stepSeconds(0.6f);
    tap(kNextPage);
    stepSeconds(1.5f);
    // The second page is the last, so the button to turn further is gone.
    EXPECT_FALSE(isShown(kNextPage));
    screenshot("expedition_map_west");
    tapText("New run");
    EXPECT_THAT(toasts(), Contains(HasSubstr("no runs left")));
}

TEST_F(ContestsTest, TheLeagueIsSortedAndLeadsToLastWeek) {
    auto& journey = veteran().change<devserver::Journey>();
    // Each of these three figures is looked for as a text in last week's window, which is why they
    // differ.
    journey.lastWeekPlace = 2;
    journey.lastWeek.groupFigure1 = 3;
    journey.lastWeek.groupFigure4 = 1234;
    openInTown(MODULE_EXPEDITION_BARRIER);
    tap(kLeague);
    waitForWindow(MODULE_LEAGUE_RANK);
    screenshot("league");
    // With no score yet, the hero's one run puts him behind those who have used none.
    EXPECT_EQ(LogicExpedition::getSingleton()->thisWeekGroup.back().roleId, veteran().id());
    // The hero's own row is the one chosen, though the group came after the window.
    tapText("View");
    waitForWindow(MODULE_PROPERTIES);
    // The hero's own properties are known to the client, so nobody's details are requested from
    // the server.
    EXPECT_TRUE(requests<MSG_ONLINE_ROLE_INFO>().empty());
    ModuleManager::getSingleton()->closeModule(MODULE_PROPERTIES);
    settle();
    tapText("Last week");
    waitForWindow(MODULE_LAST_WEEK_SCORE);
    EXPECT_THAT(texts(window(MODULE_LAST_WEEK_SCORE)), IsSupersetOf({"2", "3", "1234"}));
    screenshot("expedition_last_week");
    openAndWait(MODULE_RULE_DESCRIPTION);
    screenshot("expedition_rules");
}

TEST_F(ContestsTest, RanksAndTheLeagueArriveInPagesThatAddUpAndAReopenStartsAfresh) {
    standAtPortal(veteran());
    // Sends a message that the client did not ask for and lets three frames pass for it to be
    // handled.
    const auto push = [&](const _SMNET& message) {
        veteran().send(message);
        step(3);
    };
    const auto pageOfOne = [](std::uint64_t roleId) {
        MSG_GET_ARENA_RANK_R page;
        page.add(RoleArenaInfo{.summary = {.roleId = roleId}, .place = 99});
        return page;
    };
    arena().requestGetArenaRankList();
    step(3);
    const int fromServer = arena().getRankAmount();
    ASSERT_GT(fromServer, 0);
    // A page that arrives without a new request adds to the list.
    push(pageOfOne(424242));
    EXPECT_EQ(arena().getRankAmount(), fromServer + 1);
    // Asking again drops the pushed row, so the count falls back to what the server itself lists.
    arena().requestGetArenaRankList();
    step(3);
    EXPECT_EQ(arena().getRankAmount(), fromServer);

    auto& expedition = *LogicExpedition::getSingleton();
    expedition.queryThisWeekGroupInfo();
    step(3);
    const std::size_t group = expedition.thisWeekGroup.size();
    // The same two rules for the league: a pushed page adds one member, and a new query starts
    // over.
    MSG_QUERY_THIS_WEEK_GROUP_INFO_R more;
    more.add(ExpditionThisWeekGroupInfo{.roleId = 434343, .groupFigure1 = 9});
    push(more);
    EXPECT_EQ(expedition.thisWeekGroup.size(), group + 1);
    expedition.queryThisWeekGroupInfo();
    step(3);
    EXPECT_EQ(expedition.thisWeekGroup.size(), group);

    // Challenges left are unsigned on the wire.
    push(MSG_QUERY_ARENA_LEFT_CHALLENGE_TIME_R{.challengesLeft = 40000});
    // 40000 is beyond a signed 16-bit number and would come out as -25536 if read as one.
    EXPECT_EQ(LogicHeroData::getSingleton()->arenaChallengesLeft, 40000);
}

// A hero who has fought nothing is told so, in every list that is empty for her.
TEST_F(ContestsTest, EmptyResultsSaySoInsteadOfShowingNothing) {
    // A new hero in place of the veteran, whose fights and runs would fill the lists.
    standAtPortal(newHero());
    openAndWait(MODULE_ATHLETICS);
    EXPECT_THAT(texts(window(MODULE_ATHLETICS)), Contains("No fights yet."));
    screenshot("arena_no_fights");
    ModuleManager::getSingleton()->closeModule(MODULE_ATHLETICS);

    openAndWait(MODULE_EXPEDITION_PERSONAL_RESULT);
    const std::vector<std::string> personal = texts(window(MODULE_EXPEDITION_PERSONAL_RESULT));
    EXPECT_THAT(personal, Contains("No point of this run has been fought yet."));
    EXPECT_THAT(personal, Contains(clientText(30094, 1))) << "the first run, not run 0";
    screenshot("expedition_personal_empty");
    ModuleManager::getSingleton()->closeModule(MODULE_EXPEDITION_PERSONAL_RESULT);

    openAndWait(MODULE_LAST_WEEK_SCORE);
    EXPECT_THAT(texts(window(MODULE_LAST_WEEK_SCORE)), Contains("Not placed"));
    // Compares all the texts of the window in their order, so a stray extra figure would fail the
    // test too.
    EXPECT_THAT(texts(window(MODULE_LAST_WEEK_SCORE)),
                testing::ElementsAre("Place", "Not placed", "Points won", "0", "Total score", "0", "Last week"));
    screenshot("expedition_last_week_unplaced");
}

TEST_F(ContestsTest, RankingsOpenOnPowerAndNameCareersAndArenaRanks) {
    openInTown(MODULE_RANK);
    // The last request sent on opening shows which ranking is chosen before any tab is tapped.
    EXPECT_EQ(requests<MSG_RANK_INFO>().back().kind, 2);
    EXPECT_THAT(texts(), Contains(HasSubstr("Your place")));
    tapText("Arena");
    stepSeconds(0.6f);
    // The arena list names the rank that belongs to a place.
    EXPECT_THAT(texts(), Contains("Recruit"));
    tap(kLevelTab);
    stepSeconds(0.6f);
    // Chooses another row first, so that the view button has a role to show.
    tapItem(kRankList, 1);
    screenshot("rankings");
    tapText("View");
    waitForWindow(MODULE_PROPERTIES);
}

} // namespace
