/*
 * Plays the lottery page of the mall from the first tap to the award, and runs the wheel's own
 * logic apart from any window. A tap on the start button disables it and sends the draw, the light
 * runs until the reply names a goal, and on arrival the button returns and the toasts held
 * meanwhile are shown. Refusals and awards outside the ring have to end the spin too, or the
 * button would stay disabled.
 */
#include "app/ui/widget/ImageView.h"
#include "game/mall/LotteryWheel.h"
#include "net/messages/LotteryMessages.h"
#include "tests/game/mall/TradeTest.h"
#include "tests/support/Contrast.h"

namespace {

// The lights have consecutive ids from kFirstLight on, so cell 3 is view 4009. The tests add the
// cell number to it.
enum ViewId {
    kRechargePage = 1000,
    kDiamondTab = 4003,
    kVipTab = 4005,
    kFirstLight = 4006,
    kStart = 4018,
    kDiamondDrawsLeft = 4100,
    kVipDrawsLeft = 4059,
};

class LotteryTest : public TradeTest {
protected:
    void openLottery() {
        arrive();
        openGoods(kShopTab5);
    }

    // Judged by the button, because that is what the player sees: it is disabled for as long as
    // the light runs.
    bool isSpinning() const { return !view(kStart)->isEnabled(); }
};

TEST_F(LotteryTest, TheLightStopsOnTheAwardAndToastsWaitForIt) {
    openLottery();
    tap(kDiamondTab);
    screenshot("lottery");
    // The counters are green while draws are left and red after: both stand out on a chosen tab and on another.
    for (const int counter : {kDiamondDrawsLeft, kVipDrawsLeft}) {
        for (const engine::Color3B color : {engine::Color3B{0, 255, 0}, engine::Color3B{255, 0, 0}}) {
            EXPECT_GE(contrastBehind(*this, view(counter), color), kSmallTextContrast) << counter;
        }
    }
    tap(kStart);
    EXPECT_EQ(question(), clientText(50161));
    tap(DialogCommon::kRightButton);
    // Made before the spin is over, so it has to stay hidden until the light stops. Shown earlier,
    // a toast could give the award away.
    Toast::make("held");
    stepSeconds(1);
    ASSERT_TRUE(isSpinning());
    EXPECT_THAT(Toast::getInstance()->getShownTexts(), IsEmpty());
    screenshot("lottery_spinning");

    waitUntil([&] { return !isSpinning(); });
    const auto replies = server().log().sent<MSG_START_LOTTERY_R>();
    ASSERT_THAT(replies, SizeIs(1));
    for (int cell = 0; cell < LotteryWheel::kCells; ++cell) {
        // Award ids on the ring start at 301, so award 304 must light cell 3. The comparison runs
        // over every cell and also fails if a second one is lit.
        EXPECT_EQ(view<ImageView>(kFirstLight + cell)->getOpacity() > 0, 301 + cell == replies[0].awardId) << cell;
    }
    EXPECT_EQ(textOf(kDiamondDrawsLeft), "9 left");
    // One sound per step of the light, so this asks for at least a full turn.
    EXPECT_GE(std::ranges::count(sounds(), "sound/effect/wheel.ogg"), LotteryWheel::kCells);
    waitUntil([] { return !Toast::getInstance()->getShownTexts().empty(); });

    stepSeconds(5);
    tap(kStart);
    EXPECT_TRUE(isSpinning()) << "only the first draw asks";
}

TEST_F(LotteryTest, ARefusalOrAnAwardThatIsNotOnTheRingEndsTheSpin) {
    openLottery();
    // The server stays silent, so the pushed replies are the only ones and each spin is still
    // running when its reply arrives.
    server().router().withhold<MSG_START_LOTTERY>();
    for (const auto& reply : {MSG_START_LOTTERY_R{.awardId = 9999, .kind = 2},
                              MSG_START_LOTTERY_R{.result = kDrawLacksGiftGold, .kind = 2}}) {
        tap(kStart);
        stepSeconds(1);
        ASSERT_TRUE(isSpinning());
        push(reply);
        EXPECT_FALSE(isSpinning());
    }
    waitUntil([] { return !Toast::getInstance()->getShownTexts().empty(); });
    EXPECT_THAT(toasts(), Contains(tipText(1853)));
}

TEST_F(LotteryTest, ADrawThatTheHeroCannotMakeIsNotSent) {
    // One diamond is too few for either draw. The VIP tab answers with a tip, the diamond tab with
    // a question that leads to the recharge page.
    veteran().set(kAttrDiamonds, 1);
    openLottery();
    tap(kVipTab);
    tap(kStart);
    EXPECT_THAT(toasts(), Contains(tipText(1855)));

    stepSeconds(5);
    tap(kDiamondTab);
    tap(kStart);
    answer(DialogCommon::kMiddleButton);
    EXPECT_TRUE(isShown(kRechargePage));
    EXPECT_THAT(requests<MSG_START_LOTTERY>(), IsEmpty());
}

TEST(LotteryWheel, RunsUntilItHasAGoalAndThenReachesAnyCell) {
    const auto runFor = [](LotteryWheel& wheel, int frames) {
        // Ends early on arrival, otherwise after the given number of frames. 500 frames of 0.02
        // seconds make ten seconds of play.
        while (frames-- > 0 && wheel.update(0.02f) != LotteryWheel::Move::Arrived) {
        }
    };
    LotteryWheel wheel;
    for (int goal = 0; goal < LotteryWheel::kCells; ++goal) {
        wheel.start();
        runFor(wheel, 500);
        EXPECT_TRUE(wheel.isSpinning() && wheel.isOverdue());
        // Goals follow each other five cells apart instead of in a row. The wheel is reused, so
        // each run also starts from where the last one stopped.
        wheel.setGoal(goal * 5 % LotteryWheel::kCells);
        runFor(wheel, 500);
        EXPECT_FALSE(wheel.isSpinning());
        EXPECT_EQ(wheel.getCell(), goal * 5 % LotteryWheel::kCells);
    }
}

} // namespace
