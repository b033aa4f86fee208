// A window over the town: it pops in over a dim that keeps the town's buttons from taps, and leaves by the back key.
#include "app/DisplayManager.h"
#include "engine/input/Keypad.h"
#include "engine/input/TouchDispatcher.h"
#include "scene/ModuleBase.h"
#include "scene/ModuleManager.h"

#include "tests/game/city/CityTest.h"
#include <functional>

namespace {

// A point of the design screen, as far from the window's right edge and its bottom at the display scale.
engine::Point fromRightEdge(engine::Point design) {
    const DisplayManager& display = *DisplayManager::getInstance();
    return {display.getWindowSize().width - (DisplayManager::kDesignSize.width - design.x) * display.getScale(),
            design.y * display.getScale()};
}

TEST_F(CityTest, TheBagDimsTheTownAndLeavesByTheBackKey) {
    ASSERT_TRUE(enterTown(veteran()));
    // On the talk and the mall buttons, beside the bag's frame, as the HUD keeps them to the window's right edge.
    const engine::Point talk = fromRightEdge({942, 150});
    const engine::Point mall = fromRightEdge({935, 615});
    const engine::Color4B bright = pixelAt(talk);

    open(MODULE_BACKPACK);
    const engine::Color4B dimmed = pixelAt(talk);
    EXPECT_NEAR(dimmed.r, bright.r * 85 / 255.0, 3) << "a dim of alpha 170";
    EXPECT_NEAR(dimmed.g, bright.g * 85 / 255.0, 3);
    tapAt(mall);
    settle();
    EXPECT_FALSE(isOpen(MODULE_MALL));

    engine::pressBackKey();
    step(2);
    EXPECT_FALSE(isOpen(MODULE_BACKPACK));
    tapAt(mall);
    stepSeconds(0.4f);
    EXPECT_FALSE(isOpen(MODULE_MALL)) << "taps are dead while the window leaves";
    EXPECT_EQ(ModuleManager::getSingleton()->findModule(MODULE_BACKPACK), nullptr);
    tapAt(mall);
    settle();
    EXPECT_TRUE(isOpen(MODULE_MALL));

    ModuleManager::getSingleton()->closeModule(MODULE_MALL);
    settle();
    EXPECT_NE(open(MODULE_BACKPACK), nullptr) << "a new bag is built";
}

// The first recharge pop-up's close button lies over the Rankings button of the HUD at the design size. On a wider
// screen the pop-up stays in the middle and the HUD's buttons keep to the corners, so nothing lies beneath it there.
class TapsOverAClosingWindowTest : public CityTest {
protected:
    static constexpr int kRankSlot = 3202;
    static constexpr int kCloseButton = 1;

    engine::TouchDispatcher& touches() { return engine::TouchDispatcher::instance(); }

    void SetUp() override {
        CityTest::SetUp();
        ASSERT_TRUE(enterAtLevel(20, kDesignScreen));
        ASSERT_EQ(moduleIn(kRankSlot), MODULE_RANK);
        ASSERT_TRUE(isShown(kRankSlot));
    }
    // Taps the close button as a hurried player might, then checks that Rankings opened only once the pop-up had gone.
    void closeWith(const std::function<void(engine::Point)>& taps) {
        ASSERT_NE(open(MODULE_FIRST_RECHARGE), nullptr);
        settle();
        const engine::Point close = centerOf(view(kCloseButton));
        ASSERT_TRUE(centerOf(view(kRankSlot)).distanceTo(close) < 40) << "the button lies beneath";
        taps(close);
        settle();
        EXPECT_FALSE(isOpen(MODULE_FIRST_RECHARGE));
    }
    bool windowThere() { return ModuleManager::getSingleton()->findModule(MODULE_FIRST_RECHARGE) != nullptr; }
};

TEST_F(TapsOverAClosingWindowTest, ASecondPressOnTheCloseButtonLetGoLateReachesNothingBeneath) {
    const struct {
        const char* name;
        int framesHeld; // of the first press
        int secondFinger;
    } cases[] = {
        {"pressed and released in one frame, then pressed again in it", 0, 0},
        {"pressed again in the frame of the release", 3, 0},
        {"a second finger in the frame of the release", 3, 1},
    };
    for (const auto& way : cases) {
        SCOPED_TRACE(way.name);
        closeWith([&](engine::Point at) {
            touches().beginTouch(0, at);
            step(way.framesHeld);
            touches().endTouch(0, at);
            touches().beginTouch(way.secondFinger, at);
            stepSeconds(0.6f);
            touches().endTouch(way.secondFinger, at);
        });
        EXPECT_FALSE(isOpen(MODULE_RANK));
    }
}

TEST_F(TapsOverAClosingWindowTest, TapsWhileTheWindowLeavesReachNothingBeneath) {
    closeWith([&](engine::Point at) {
        tapAt(at);
        while (windowThere()) {
            touches().beginTouch(0, at);
            step();
            touches().endTouch(0, at);
            step();
            if (windowThere()) {
                EXPECT_FALSE(isOpen(MODULE_RANK)) << "a tap went through the leaving window";
            }
        }
    });
}

TEST_F(TapsOverAClosingWindowTest, AFingerHeldWhenAPopUpOpensClicksNothingBeneathIt) {
    const engine::Point rank = centerOf(view(kRankSlot));
    touches().beginTouch(0, rank);
    step(3);
    ModuleBase::open(MODULE_FIRST_RECHARGE);
    step(3);
    touches().endTouch(0, rank);
    settle();
    EXPECT_FALSE(isOpen(MODULE_RANK));
    EXPECT_TRUE(isOpen(MODULE_FIRST_RECHARGE));

    tap(kCloseButton);
    settle();
    tapAt(rank);
    settle();
    EXPECT_TRUE(isOpen(MODULE_RANK)) << "a tap once the pop-up is gone still opens Rankings";
}

} // namespace
