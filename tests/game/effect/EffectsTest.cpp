/*
 * Checks the short effects that play over the game: the change of fight power, a gained item, the
 * eating pet and the victory freeze. The tests start an effect, advance time in small steps and
 * look at views, node bounds or pixels at moments chosen to fall inside a given phase, so a
 * changed duration in an effect moves these checks too. The victory effect also slows the whole
 * world through the shared BattleUpdater, and its tests check that normal speed comes back however
 * the effect ends.
 */
#include "app/GameScene.h"
#include "app/RPGGame.h"
#include "app/SceneID.h"
#include "battle/BattleUpdater.h"
#include "data/TableSet.h"
#include "devserver/features/Maps.h"
#include "devserver/features/Referee.h"
#include "devserver/features/Stages.h"
#include "engine/action/ActionManager.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "game/effect/FightChange.h"
#include "game/effect/GainPropEffect.h"
#include "game/effect/GameWinEffect.h"
#include "game/effect/PetEatView.h"
#include "landbattle/NameStack.h"
#include "landbattle/entity/LandHero.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicProp/PropUtil.h"
#include "net/messages/FightMessages.h"
#include "tests/support/GameTest.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

class EffectsTest : public GameTest {
protected:
    void SetUp() override { enterTown(veteran()); }

    static float worldSpeed() { return BattleUpdater::getInstance()->getTimeScale(); }
    // Columns where the picture turns lighter or darker along most of the band between its letterbox bars: the ends
    // of a strip of the map, where the world has pictures throughout.
    static std::vector<int> seams(const engine::Image& frame, int fromTop, int toTop) {
        // Each column compares the red of its left and right neighbours, so the first and last
        // columns are left out. In a band from 80 to 380, which is 300 rows, a column is reported
        // when more than 180 rows differ by more than 6.
        constexpr int kStep = 6;
        constexpr float kShare = 0.6f;
        std::vector<int> columns;
        for (int x = 1; x + 1 < frame.getWidth(); ++x) {
            int sharp = 0;
            for (int y = fromTop; y < toTop; ++y) {
                sharp += std::abs(frame.getPixel(x - 1, y).r - frame.getPixel(x + 1, y).r) > kStep;
            }
            if (static_cast<float>(sharp) > kShare * static_cast<float>(toTop - fromTop)) {
                columns.push_back(x);
            }
        }
        return columns;
    }
    // Allows a difference of 1 between channels for rounding. Black has equal channels as well, so
    // a red of 0 is ruled out to keep an undrawn spot from passing as grey.
    bool isGreyAt(engine::Point point) {
        const engine::Color4B pixel = pixelAt(point);
        return std::abs(pixel.r - pixel.b) <= 1 && std::abs(pixel.r - pixel.g) <= 1 && pixel.r > 0;
    }
};

TEST_F(EffectsTest, AFightChangeRestartsFromItsPlaceAndLetsTheBackKeyThrough) {
    open(MODULE_QUICK_BUY_GOLD);
    PropUtil::showFightChangeEffect(1234);
    const View* mover = view(FightChange::kMover);
    // The same view serves both shows. The gain has risen by more than 50 after 0.9 s, while the
    // loss is back at this height a second in, so it did not carry on from where the gain had got
    // to.
    const float start = mover->getY();
    stepSeconds(0.9f);
    EXPECT_GT(mover->getY(), start + 50);
    screenshot("fight_gain");

    PropUtil::showFightChangeEffect(-56);
    stepSeconds(1);
    EXPECT_EQ(mover->getY(), start);
    screenshot("fight_loss");
    stepSeconds(0.2f);
    // The loss is written without its sign.
    EXPECT_EQ(textOf(FightChange::kNumber), "56");
    EXPECT_FALSE(isShown(mover));

    // The effect is still open, though nothing of it is visible. The back key has to pass it by
    // and close the window below.
    pressBack();
    EXPECT_FALSE(isOpen(MODULE_QUICK_BUY_GOLD));
    EXPECT_FALSE(hasDialog());
    EXPECT_TRUE(isOpen(MODULE_FIGHT_CHANGE));
}

// The band opens across the middle, where the names of the town stand: through its pulse and its rise, and through a
// loss, it keeps off every one of them, in every frame. Its pulse to twice its size finds no room here beside the
// pet's name, which stands lower than the others, and swells less.
TEST_F(EffectsTest, AFightChangeKeepsOffTheNamesThroughItsShow) {
    stepSeconds(1); // the pet comes along, with its name
    for (const int change : {120, -56}) {
        PropUtil::showFightChangeEffect(change);
        const engine::Node& mover = *view(FightChange::kMover)->getNode();
        // Frames in which the band is not visible are skipped. The count makes sure that enough
        // real comparisons took place, since a band that never appeared would otherwise pass.
        int framesChecked = 0;
        std::vector<engine::Rect> names;
        for (float shown = 0; shown < 1.2f; shown += kFrameSeconds) {
            step();
            const engine::Rect band = engine::drawnBoundsOf(mover, {.counts = engine::isSeen});
            if (band.isEmpty())
                continue;
            ++framesChecked;
            NameStack::collectNameBoxes(names);
            ASSERT_FALSE(names.empty());
            for (const engine::Rect& name : names)
                ASSERT_FALSE(band.overlaps(name)) << "at " << shown << " s of the change " << change;
        }
        EXPECT_GT(framesChecked, 40) << change;
    }
}

TEST_F(EffectsTest, AGainClosesAfterItsBurstButOneWithoutAnIconWaits) {
    PropUtil::showGainPropEffect(kPropsEquip, 11000504);
    stepSeconds(0.2f);
    screenshot("gain_prop");
    waitUntil([&] { return !isOpen(MODULE_GAIN_PROP_EFFECT); }, 3);
    step(2);

    // Four seconds is longer than the three allowed above, so an effect that closed by itself
    // would leave nothing here to tap.
    PropUtil::showGainPropEffect(kPropsItem, 987654);
    stepSeconds(4);
    tap(GainPropEffect::kIcon);
    EXPECT_FALSE(isOpen(MODULE_GAIN_PROP_EFFECT));
}

// The burst keeps off the hero's name while the town is in sight, and opens in the middle over a window that hides it.
TEST_F(EffectsTest, AGainsBurstKeepsOffTheNamesThatAreInSight) {
    const engine::Size window = engine::Director::instance().getWindowSize();
    const engine::Point middle(window.width / 2, window.height / 2);
    const auto burstBox = [this] {
        return engine::drawnBoundsOf(*view(GainPropEffect::kBurst)->getNode(), {.counts = engine::isSeen});
    };
    PropUtil::showGainPropEffect(kPropsEquip, 11000504);
    settle();
    const engine::Rect name = LogicHeroData::hero()->getNameBox();
    const engine::Rect moved = burstBox();
    // A box of the same size, centred in the window, would cover the name. Without this the next
    // check could pass although the burst never had to move.
    ASSERT_TRUE(engine::Rect(middle - moved.size().center(), moved.size()).overlaps(name)) << "in the middle";
    EXPECT_FALSE(moved.overlaps(name));
    waitUntil([&] { return !isOpen(MODULE_GAIN_PROP_EFFECT); }, 3);

    // This window covers the town, so there is no name in sight to avoid and the burst sits
    // exactly in the middle.
    open(MODULE_QUICK_BUY_GOLD);
    PropUtil::showGainPropEffect(kPropsEquip, 11000504);
    settle();
    EXPECT_EQ(centerOf(view(GainPropEffect::kBurst)), middle);
}

TEST_F(EffectsTest, ThePetEatsItsWayAlongAndTheFoodComesBack) {
    open(MODULE_EFFCET_PET_EAT);
    const Views show = window(MODULE_EFFCET_PET_EAT);
    // Counts the sprites under the window whose own visible flag is set. The test compares against
    // the count at the start and not a fixed number: at least four have to vanish and then return.
    const auto spritesShown = [&] {
        int count = 0;
        show.root()->getNode()->forEachInSubtree(
            [&](engine::Node& node) { count += dynamic_cast<engine::Sprite*>(&node) && node.isVisible(); });
        return count;
    };
    const int served = spritesShown();
    waitUntil([&] { return spritesShown() <= served - 4; }, 2);
    screenshot("pet_eat");
    waitUntil([&] { return spritesShown() >= served; }, 2);
}

// Derives from GameTest and not from EffectsTest, whose SetUp would already have entered the town
// at the usual screen size.
class PetEatTest : public GameTest {};

// On a screen twice the design's, the food lies twice as far apart, but the pet keeps its pace.
TEST_F(PetEatTest, ThePetRunsAHundredAndFiftyASecondOnALargeScreenToo) {
    enterTown(veteran(), {.width = 1920, .height = 1280});
    open(MODULE_EFFCET_PET_EAT);
    const GamePetEffectNode* show = nullptr;
    // The walk visits all nodes, so the first match is kept and later ones are ignored.
    window(MODULE_EFFCET_PET_EAT).root()->getNode()->forEachInSubtree([&](engine::Node& node) {
        show = show ? show : dynamic_cast<const GamePetEffectNode*>(&node);
    });
    ASSERT_TRUE(show);
    // Measured in world space, so movement of a parent node counts as well as the pet's own.
    const auto petX = [&] { return show->pet().convertToWorldSpace({}).x; };
    const float from = petX();
    stepSeconds(0.5f);
    // Half a second at 150 a second is 75; the tolerance covers the frames at either end.
    EXPECT_NEAR(petX() - from, 75, 8);
}

TEST_F(EffectsTest, AVictoryFreezesTwiceInGreyAndRampsBack) {
    constexpr engine::Point kSky{480, 500};
    // The spot must have colour beforehand, or finding it grey later would prove nothing.
    ASSERT_FALSE(isGreyAt(kSky));
    auto* effect = ModuleBase::open<GameWinEffect>(MODULE_EFFCET_GAMEWIN);
    // The node to capture has to be set before the effect plays; without one there is no freeze at
    // all.
    effect->setCaptureNode(scene().getContent());
    effect->playEffect(0);
    // Each round lasts 0.8 s: flash at 0.1 s, grey picture at 0.7 s. Two rounds end at 1.6 s, the
    // ramp is checked at 2.3 s, and by 3.1 s the effect has closed and the speed is 1 again.
    for (int frame = 0; frame < 2; ++frame) {
        stepSeconds(0.1f);
        EXPECT_TRUE(isShown(GameWinEffect::kFlash));
        stepSeconds(0.6f);
        EXPECT_FALSE(isShown(GameWinEffect::kFlash));
        EXPECT_TRUE(isGreyAt(kSky));
        EXPECT_FLOAT_EQ(worldSpeed(), 0.001f);
        screenshot("victory_freeze");
        stepSeconds(0.1f);
    }
    stepSeconds(0.7f);
    EXPECT_FALSE(isGreyAt(kSky));
    EXPECT_NEAR(worldSpeed(), 0.25f, 0.03f);
    stepSeconds(0.8f);
    EXPECT_EQ(worldSpeed(), 1);
    EXPECT_FALSE(isOpen(MODULE_EFFCET_GAMEWIN));
}

TEST_F(EffectsTest, AWonBossStageTurnsTowardsTheFallenBoss) {
    auto& stages = server().feature<devserver::Stages>();
    const auto areas = server().tables().allRows<CDatasetAreaData>();
    const auto area = std::ranges::find(areas, AreaType::Boss, &CDatasetAreaData::type);
    ASSERT_NE(area, areas.end());
    stages.begin({&veteran()}, *area);
    waitForScene(kLandBattleScene);
    stepSeconds(1);

    devserver::MapInstance& field = *devserver::Maps::instanceOf(veteran());
    const devserver::MonsterSpawn boss[] = {{.enemyId = area->bossId, .x = 1700, .y = 120}};
    // The boss is spawned far along the field and at once reported to the client as killed, which
    // gives the victory a fallen boss to turn to.
    veteran().send(
        MSG_MONSTER_DIED{.killed = true}.assign(server().feature<devserver::Referee>().spawnMonsters(field, boss)));
    stages.win(field);
    waitUntil([&] { return isOpen(MODULE_EFFCET_GAMEWIN); }, 5);

    // Samples the red value at five points along one row. The two samples are 0.8 s apart, one
    // freeze to the next, so a difference means that the second picture was taken from another
    // view.
    const auto skyline = [this] {
        std::vector<int> greys;
        for (const float x : {200.f, 350.f, 500.f, 650.f, 800.f}) {
            greys.push_back(pixelAt({x, 400}).r);
        }
        return greys;
    };
    stepSeconds(0.7f);
    const std::vector<int> halfway = skyline();
    stepSeconds(0.8f);
    EXPECT_NE(skyline(), halfway);
    screenshot("victory_boss");
    EXPECT_THAT(seams(drawFrame(), 80, 380), testing::IsEmpty()) << "the greyed scene is the camera's, strips and all";
    waitUntil([&] { return !isOpen(MODULE_EFFCET_GAMEWIN); }, 2);
    EXPECT_EQ(worldSpeed(), 1);
}

TEST_F(EffectsTest, WithoutAFieldToCaptureOnlyTheRampPlays) {
    ModuleBase::open<GameWinEffect>(MODULE_EFFCET_GAMEWIN)->playEffect(0);
    // The two freezes of 0.8 s each fall away, and what is left is the ramp: still slow at 1.3 s,
    // closed at 1.5 s.
    stepSeconds(1.3f);
    EXPECT_FALSE(isShown(GameWinEffect::kFreezeFrame));
    EXPECT_LT(worldSpeed(), 1);
    stepSeconds(0.2f);
    EXPECT_FALSE(isOpen(MODULE_EFFCET_GAMEWIN));
}

TEST_F(EffectsTest, AMapLoadInTheMiddleOfAVictoryRestoresTheSpeed) {
    auto* effect = ModuleBase::open<GameWinEffect>(MODULE_EFFCET_GAMEWIN);
    effect->setCaptureNode(scene().getContent());
    effect->playEffect(0);
    // Half a second in, the first freeze holds the world almost still, so the map change finds the
    // speed at its lowest.
    stepSeconds(0.5f);
    server().feature<devserver::Maps>().sendToTown(veteran());
    waitForScene(kLoadMapScene);
    waitForScene(kCityScene);
    EXPECT_FALSE(isOpen(MODULE_EFFCET_GAMEWIN));
    EXPECT_EQ(worldSpeed(), 1);
    // The action manager keeps a rate of its own, which has to be restored along with the world's
    // speed.
    EXPECT_EQ(game().getActionManager()->getRate(), 1);
}

} // namespace
