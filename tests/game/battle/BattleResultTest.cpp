/*
 * Follows a fight to its end: loot, the settlement with its rolling figures, the choice of what
 * comes next, and defeat when time runs out. Some tests really clear waves, while others have the
 * stage won or send the server's message themselves to reach the windows directly. The windows
 * come up one after another, so each step waits for its window or lets an animation run before
 * tapping. Figures are checked on the screen, and the effects in LogicArea, the server's player or
 * the request log.
 */
#include "devserver/features/Fight.h"
#include "game/arealist/ArealistView.h"
#include "game/battle/BattleHudIds.h"
#include "game/quickbuy/GameQuickBuy.h"
#include "landbattle/entity/LandTransmit.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicBattle/LogicBattleAI.h"
#include "tests/support/StageTest.h"
#include "util/TimeUtil.h"

#include <gmock/gmock.h>

namespace {

using testing::Contains;
using testing::HasSubstr;

// Ids are unique only within a window. kAgain and kEnter are both 2, so the window meant has to be
// the one in front when they are tapped.
enum SettlementId { kFirstExtraRow = 12, kTime = 14, kCombo = 15, kExperience = 16, kGold = 18, kSettlement = 20 };
enum ChoiceId { kAgain = 2, kOther = 4 };
enum OtherId { kCountdown = 5, kAreas = 1000, kEnter = 2 };

class BattleResultTest : public StageTest {
protected:
    // The first tap cuts the rolling short, so the gold reads 300 at once; the second goes on to
    // the choice. The 0.8 seconds come first because a tap made too early is ignored.
    void winAndSkipToTheChoice(int areaId) {
        enterStage(veteran(), areaId);
        stages().win(battlefield());
        waitUntil([&] { return isOpen(MODULE_BATTLE_REZULT); });
        stepSeconds(0.8f);
        tap(kSettlement);
        EXPECT_EQ(textOf(kGold), "300");
        stepSeconds(1);
        screenshot("settlement_with_extras");
        tap(kSettlement);
    }
};

TEST_F(BattleResultTest, TheLastWavesLootGoesStraightIntoTheBagWhileEarlierLootLiesOnTheGround) {
    enterStage(veteran(), kFirstStage);
    killWave();
    killWave();
    ASSERT_TRUE(waitUntil([&] { return !entities().portals.empty(); }));
    // On to the last screen.
    hero().setPosition(entities().portals.getEntityByIndex(0)->getPosition() + engine::Point(-120, 20));
    // Noted before walking, since a change of this id is the sign that the portal has worked. The
    // hero starts just left of it and walks right in steps of a tenth of a second.
    const int screenId = LogicMap::getSingleton()->getScreenId();
    ASSERT_TRUE(waitUntil(
        [&] {
            walk({1, 0}, 0.1f);
            return LogicMap::getSingleton()->getScreenId() != screenId;
        },
        5));
    waitForFight();
    LogicBattleAI::getSingleton()->aiPaused = true;
    // Returns all that lies on the ground, not what the last kills added. If 3 things lie there
    // after the first wave, 3 after the second means that it dropped nothing.
    const auto lyingAfter = [&](int kills) {
        for (int kill = 0; kill < kills; ++kill) {
            stepSeconds(1.5f); // the chief comes late
            killWave();
        }
        stepSeconds(1.5f);
        return entities().items.size();
    };
    // Loot is drawn by chance, but a wave of two foes and a barrel leaves something nearly always.
    const int earlier = lyingAfter(1);
    // Read between the two waves, so that the gain belongs to the last one alone.
    const auto gold = player().get(kAttrGold);
    EXPECT_EQ(lyingAfter(1), earlier) << "the last wave leaves nothing on the ground";
    EXPECT_GE(player().get(kAttrGold), gold + 225) << "the chief's gold at least";
    waitUntil([&] { return isOpen(MODULE_BATTLE_REZULT); });
}

TEST_F(BattleResultTest, TheSettlementRollsUpToItsFiguresAndAWorseWinKeepsTheStars) {
    enterStage(newHero(), kFirstStage);
    LogicArea& area = *LogicArea::getSingleton();
    // Two calls here are the combo of 2 that the settlement shows.
    area.addCaromNum();
    area.addCaromNum();
    // Sent straight from the server, with no foe beaten. The 65 seconds come back as 00:01:05.
    player().send(MSG_SUCCESSED_IN_AREA{.grade = 7, .clearSeconds = 65});
    waitUntil([&] { return isOpen(MODULE_EFFCET_GAMEWIN); });
    EXPECT_TRUE(entities().monsters.empty());
    waitUntil([&] { return isOpen(MODULE_BATTLE_REZULT); });
    EXPECT_FALSE(isShown(BattleHud::kComboSmall));
    tapAt({480, 320});
    EXPECT_EQ(textOf(kExperience), "0") << "a tap counts only once the figures fly in";

    stepSeconds(4.5f);
    screenshot("settlement");
    EXPECT_EQ(textOf(kTime), "00:01:05");
    EXPECT_EQ(textOf(kCombo), "2");
    EXPECT_EQ(textOf(kExperience), "380");
    EXPECT_FALSE(isShown(kFirstExtraRow));
    tap(kSettlement);
    EXPECT_TRUE(isOpen(MODULE_DIALOG_BATTLE_END));
    screenshot("battle_end");

    // Grade 3 is worth one star here. passStars takes that latest result, while the best for the
    // stage stays at the 3 stars earned by grade 7.
    player().send(MSG_SUCCESSED_IN_AREA{.grade = 3});
    step(3);
    EXPECT_EQ(area.passStars, 1);
    EXPECT_EQ(area.getAreaMaxStar(kFirstStage), 3);
    EXPECT_TRUE(area.isAreaPass(kFirstStage - 1));
    EXPECT_FALSE(area.isAreaPass(kFirstStage + 1));
}

TEST_F(BattleResultTest, FightingAgainWithoutStaminaGoesThroughTheQuickBuy) {
    // Enough to enter once but not to go again, so the first tap on kAgain leads to the quick buy
    // and sends no request. The single request counted at the end belongs to the second tap.
    veteran().set(kAttrStamina, 6);
    winAndSkipToTheChoice(kSecondStage);
    tap(kAgain);
    ASSERT_TRUE(isOpen(MODULE_QUICK_BUY));
    tap(GameQuickBuy::kConfirm);
    stepSeconds(3);
    tap(kAgain);
    waitForFight();
    EXPECT_EQ(requests<MSG_ENTER_AREA_AFTER_SUCCESS>().size(), 1u);
    EXPECT_FALSE(hero().isInState(EntityStateType::Victory));
}

TEST_F(BattleResultTest, AnotherStageIsPickedWithoutGoingBackToTown) {
    winAndSkipToTheChoice(kSecondStage);
    tap(kOther);
    auto* list = view<ArealistView>(kAreas);
    // The nodes may still be moving until then, and a tap would miss the one it aims at.
    waitUntil([&] { return list->isSettled(); });
    tap(list->getNodeView(0));
    tap(kEnter);
    waitForFight();
    EXPECT_EQ(LogicMap::getSingleton()->getAreaId(), 20051);
    EXPECT_FALSE(isOpen(MODULE_DIALOG_BATTLE_END));
}

// The count-down leaves out what a hint or a story holds of the fight, as the server's count does.
TEST_F(BattleResultTest, TheTimeLimitStandsStillWhileTheFightIsHeld) {
    enterStage(veteran(), kTimedStage);
    ASSERT_TRUE(waitUntil([&] { return textOf(BattleHud::kTimeLeft) == "02:58"; }, 3));
    LogicBattleAI::getSingleton()->aiPaused = true;
    // The text is noted only once the server has stopped its count as well, so no late second can
    // slip in between.
    ASSERT_TRUE(waitUntil([&] { return battlefield().state<devserver::Fight>().pausedSince.has_value(); }, 1));
    const std::string held = textOf(BattleHud::kTimeLeft);
    stepSeconds(5);
    EXPECT_EQ(textOf(BattleHud::kTimeLeft), held);
    LogicBattleAI::getSingleton()->aiPaused = false;
    // More than two whole seconds, so the shown text has to change at least once.
    stepSeconds(2.1f);
    EXPECT_NE(textOf(BattleHud::kTimeLeft), held);
}

TEST_F(BattleResultTest, TimeThatHasAlreadyRunOutLeadsToTheDefeatAndTheAdvice) {
    enterStage(veteran(), kTimedStage);
    stepSeconds(2.5f);
    EXPECT_EQ(textOf(BattleHud::kTimeLeft), "02:58");
    screenshot("battle_timed");
    // The server's own count of the stage, which the failure waits for, has reached its limit too.
    server().clock().advance(std::chrono::seconds(180));
    const auto now = static_cast<int>(TimeUtil::getServerSeconds());
    // Five seconds counted from 20 seconds ago ran out 15 seconds ago, so the client receives a
    // limit that is already past.
    player().send(MSG_UPDATE_SURPLUS_TIME{.startTime = now - 20, .seconds = 5});
    waitUntil([&] { return isOpen(MODULE_AREAFAILED); }, 3);
    EXPECT_EQ(textOf(kCountdown), "11");

    stepSeconds(1.2f);
    EXPECT_EQ(textOf(kCountdown), "10");
    EXPECT_THAT(texts(), Contains("Time has run out."));
    screenshot("defeat");
    // Together with the 1.2 seconds above this makes 11.7, just past the count-down from 11.
    stepSeconds(10.5f);
    // Has to be checked before waiting for the city: the refresh request goes out first, and the
    // one to leave follows only on the way there.
    EXPECT_TRUE(requests<MSG_REQUEST_LEAVE_AREA>().empty());
    EXPECT_EQ(requests<MSG_TIME_TO_REFRESH_AREA>().size(), 1u);
    waitForScene(kCityScene);
    EXPECT_EQ(requests<MSG_REQUEST_LEAVE_AREA>().size(), 1u);
    EXPECT_THAT(texts(window(MODULE_BATTLE_FAIL_REMIND)), Contains(HasSubstr("Dripstone Cave calls for")));
    screenshot("defeat_advice");
}

} // namespace
