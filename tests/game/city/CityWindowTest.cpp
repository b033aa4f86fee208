// A window over the town: it pops in over a dim that keeps the town's buttons from taps, and leaves by the back key.
#include "engine/input/Keypad.h"
#include "scene/ModuleManager.h"
#include "tests/game/city/CityTest.h"

namespace {

// On the talk and the mall buttons, beside the bag's frame.
constexpr engine::Point kTalk{942, 150};
constexpr engine::Point kMall{935, 615};

TEST_F(CityTest, TheBagDimsTheTownAndLeavesByTheBackKey) {
    ASSERT_TRUE(enterTown(veteran()));
    const engine::Color4B bright = pixelAt(kTalk);

    open(MODULE_BACKPACK);
    const engine::Color4B dimmed = pixelAt(kTalk);
    EXPECT_NEAR(dimmed.r, bright.r * 85 / 255, 3) << "a dim of alpha 170";
    EXPECT_NEAR(dimmed.g, bright.g * 85 / 255, 3);
    tapAt(kMall);
    settle();
    EXPECT_FALSE(isOpen(MODULE_MALL));

    engine::pressBackKey();
    step(2);
    EXPECT_FALSE(isOpen(MODULE_BACKPACK));
    tapAt(kMall);
    stepSeconds(0.4f);
    EXPECT_FALSE(isOpen(MODULE_MALL)) << "taps are dead while the window leaves";
    EXPECT_EQ(ModuleManager::getSingleton()->findModule(MODULE_BACKPACK), nullptr);
    tapAt(kMall);
    settle();
    EXPECT_TRUE(isOpen(MODULE_MALL));

    ModuleManager::getSingleton()->closeModule(MODULE_MALL);
    settle();
    EXPECT_NE(open(MODULE_BACKPACK), nullptr) << "a new bag is built";
}

} // namespace
