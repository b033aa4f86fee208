// The town's name and the words of a task show where they hide no one's name, at any screen size.
#include "app/GameScene.h"
#include "landbattle/entity/LandEffectNormal.h"
#include "logic/logicBattle/LogicBattle.h"
#include "tests/game/city/CityTest.h"
#include "tests/support/ScreenAreas.h"

#include <fmt/format.h>

namespace {

using namespace screen_areas;

constexpr int kTaskAccepted = 500019;
constexpr int kTaskFinished = 500020;

struct Town {
    int screenId;
    int x; // where the hero stands, among its people
};

class CityBannerTest : public CityTest, public testing::WithParamInterface<Town> {
protected:
    // The effect that the battle module put over the screen.
    engine::Rect screenEffectArea(int effectId) {
        // Looks through the root layer's direct children for the effect with this id. If there is
        // none, the failure is noted and an empty area returned, at which the caller's check for
        // empty areas stops the test.
        for (const auto& child : scene().getRootLayer()->getChildren()) {
            const auto* effect = dynamic_cast<const LandEffectNormal*>(child.get());
            if (effect && effect->getEffectId() == effectId) {
                return shownArea(*effect);
            }
        }
        ADD_FAILURE() << "no effect " << effectId;
        return {};
    }
};

TEST_P(CityBannerTest, TheTownsNameAndATasksWordsCoverNoName) {
    const Town town = GetParam();
    // The place is set on the server's role before the town is entered, so the hero comes in
    // already standing there.
    veteran().position = {town.screenId, town.x, 125};
    ASSERT_TRUE(enterTown(veteran()));
    // Both effects are checked during one showing of the banner. It must still be playing after
    // the second wait, at least 1.2 seconds in.
    for (const int effect : {kTaskAccepted, kTaskFinished}) {
        LogicBattle::getSingleton()->addScrEffect(effect);
        stepSeconds(0.6f); // the words have grown, and the banner has slid in
        const auto* banner = view<SlicesView>(city::kBanner);
        ASSERT_TRUE(banner->isPlaying());
        const engine::Rect townName = bannerArea(*banner);
        const engine::Rect words = screenEffectArea(effect);
        ASSERT_FALSE(townName.isEmpty() || words.isEmpty());
        EXPECT_FALSE(townName.intersects(words)) << effect;
        const auto names = entityNames();
        // Without names on the screen the loop below would pass and prove nothing.
        EXPECT_GE(names.size(), 2u);
        for (const auto& [name, box] : names) {
            EXPECT_FALSE(box.intersects(townName)) << name << " under the town's name";
            EXPECT_FALSE(box.intersects(words)) << name << " under " << effect;
        }
    }
    screenshot(fmt::format("town_banner_{}", town.screenId));
}

TEST_F(CityTest, AWindowOpenedWhileTheTownsNameSlidesInEndsIt) {
    ASSERT_TRUE(enterTown(veteran()));
    const auto* banner = view<SlicesView>(city::kBanner);
    ASSERT_TRUE(banner->isPlaying());
    open(MODULE_SYSCFG);
    EXPECT_FALSE(banner->isPlaying());
    bool stripShown = false;
    // A banner that has stopped playing could still leave its strip on the screen, so the whole
    // subtree is searched. One visible strip is enough to set the flag, and later nodes cannot
    // clear it.
    banner->getNode()->forEachInSubtree(
        [&](engine::Node& node) { stripShown |= dynamic_cast<ScissiorNode*>(&node) && node.isVisible(); });
    EXPECT_FALSE(stripShown);
    screenshot("town_banner_under_a_window");
}

INSTANTIATE_TEST_SUITE_P(Towns, CityBannerTest, testing::Values(Town{10011, 1180}, Town{10021, 900}),
                         [](const auto& info) { return std::to_string(info.param.screenId); });

} // namespace
