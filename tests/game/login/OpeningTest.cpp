#include "app/GameScene.h"
#include "app/GameSceneManager.h"
#include "app/SceneID.h"
#include "engine/io/Settings.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GameTest.h"

#include <algorithm>

namespace {

class OpeningTest : public GameTest {
protected:
    static int runningScene() { return GameSceneManager::getInstance()->getRunningSceneID(); }
    static int seen() { return engine::Settings::instance().getInt("first"); }

    bool isDark() {
        const engine::Color4B pixel = pixelAt({480, 330});
        return pixel.r + pixel.g + pixel.b == 0;
    }
};

TEST_F(OpeningTest, ThePagesRunByThemselvesIntoTheLogin) {
    server();
    launch({.scene = kGameBeginScene});
    stepSeconds(2);
    screenshot("opening-words");
    stepSeconds(2.2f + 6.5f);
    screenshot("opening-storm");
    EXPECT_FALSE(isDark());
    stepSeconds(1.4f);
    EXPECT_TRUE(isDark());
    EXPECT_EQ(std::ranges::count(sounds(), "sound/effect/thunder.ogg"), 3);

    stepSeconds(9.3f);
    screenshot("opening-battle");
    stepSeconds(15.5f);
    screenshot("opening-hall");
    EXPECT_EQ(sounds().back(), "sound/effect/fa-4.ogg");
    EXPECT_EQ(seen(), 0);
    stepSeconds(1.5f);
    EXPECT_EQ(runningScene(), kGameLoginScene);
    EXPECT_EQ(seen(), 1);
}

TEST_F(OpeningTest, OnlyTheButtonSkipsIt) {
    server();
    launch({.scene = kGameBeginScene, .width = 1920, .height = 960});
    tapAt({880, 25});
    EXPECT_EQ(runningScene(), kGameBeginScene);
    tapAt({1760, 38});
    EXPECT_EQ(runningScene(), kGameLoginScene);
    EXPECT_EQ(seen(), 1);
}

TEST_F(OpeningTest, TheGlowTestSceneShowsItsWeapon) {
    launch({.scene = kUITestScene});
    // The weapon and its glow are all that the scene draws.
    EXPECT_GT(pixelAt(engine::drawnBoundsOf(*scene().getContent()).center()).r, 0);
}

} // namespace
