/*
 * Checks the moving parts of a battle: the updater that ticks its objects, the physics of pushes,
 * lifts and hit stops, the boxes that decide whether a blow lands, and the glow of a weapon. Most
 * tests drive an entity directly in ticks of 0.02 seconds, so the distances can be worked out by
 * hand. Position is a point on the ground, with y as depth, and height above it is kept apart;
 * movement and hits both rest on that split.
 */
#include "battle/BattleEntity.h"

#include "battle/BattleFrame.h"
#include "battle/BattleUpdater.h"
#include "battle/BattleWeapon.h"
#include "data/FrameAnmi.h"
#include "engine/render/SpriteFrame.h"
#include "tests/support/GameTest.h"

#include <functional>
#include <memory>

using engine::Point;
using engine::Rect;

namespace {

constexpr float kTick = 0.02f;

// Adds up the time it is given and then runs a callback, which may destroy this very object.
struct Ticked : BattleObject {
    void doUpdate(float dt) override {
        seconds += dt;
        // The copy keeps the callback alive while it runs. Called straight from the member, it
        // would be destroyed in the middle of its own call as soon as it deletes the object.
        if (const auto act = onTick)
            act();
    }

    float seconds = 0;
    std::function<void()> onTick;
};

void tick(BattleEntity& entity, int times) {
    for (int i = 0; i < times; ++i)
        entity.doUpdate(kTick);
}

// A figure of 960 x 480 with the default depth band, 40 each way.
engine::RefPtr<BattleEntity> figureAt(Point position, const KeyFrame& boxes) {
    // Static, so that the record outlives the frames made from it.
    static const Frame record;
    const auto frame = engine::makeRef<BattleFrame>(nullptr, record, 1.0f);
    frame->addBoxes(boxes);
    auto entity = BattleEntity::create();
    entity->setDisplayFrame(frame.get());
    entity->setContentSize({960, 480});
    entity->setPosition(position);
    entity->setReorderEnabled(true);
    entity->reorderSelf();
    return entity;
}

TEST(BattleUpdaterTest, AnObjectMayDestroyItselfAndOthersAndMakeNewOnesInItsTick) {
    BattleUpdater& updater = *BattleUpdater::getInstance();
    auto first = std::make_unique<Ticked>();
    auto doomed = std::make_unique<Ticked>();
    Ticked last;
    std::unique_ptr<Ticked> newcomer;
    doomed->onTick = [] { ADD_FAILURE() << "ticked after its destruction"; };
    // The references captured here are to the test's locals, so they stay valid after the object
    // that held the callback is gone.
    first->onTick = [&] {
        first.reset();
        doomed.reset();
        newcomer = std::make_unique<Ticked>();
    };

    updater.setTimeScale(0.5f);
    updater.doUpdate(1);
    // The updater is shared by the whole process, so the scale is put back for whoever uses it
    // next.
    updater.setTimeScale(1);
    EXPECT_EQ(last.seconds, 0.5f);
    // An object made during a tick still gets that tick, with the scaled time of 1 * 0.5.
    EXPECT_EQ(newcomer->seconds, 0.5f);

    // It may have been given a dead object's address.
    newcomer.reset();
    EXPECT_EQ(updater.getObjectCount(), 1u);
}

TEST(BattleEntityTest, AHitStopHoldsThePhysicsAndHandsOnItsOvershoot) {
    BattleEntity entity;
    entity.setForce(0, 1000);
    entity.addPauseTime(0.1f);
    // The first two updates use up 0.08 of the 0.1 s. The third uses the other 0.02 and passes its
    // remaining 0.02 on to the lift.
    entity.doUpdate(0.04f);
    entity.doUpdate(0.04f);
    EXPECT_EQ(entity.getHeight(), 0);
    entity.doUpdate(0.04f);
    EXPECT_NEAR(entity.getHeight(), 1000 * 0.02f * 0.54f, 0.01f);
}

TEST(BattleEntityTest, APushReplacesOneOfItsOwnDirectionAndAddsToAnOpposedOne) {
    // A resistance of 50 halves each push, so the first leaves 500. Then 300 becomes 150 and
    // replaces it, -300 becomes -150 and leaves 350, and 0 stops the movement.
    const struct { float push, expected; } cases[] = {{300, 150}, {-300, 350}, {0, 0}};
    for (const auto& [push, expected] : cases) {
        BattleEntity entity;
        entity.setResistance(50, 0);
        entity.setForce(1000, 0);
        entity.setForce(push, 0);
        EXPECT_FLOAT_EQ(entity.getForceX(), expected) << push;
    }
}

TEST(BattleEntityTest, APushRampsInAndIsBrakedOnlyOnTheGround) {
    BattleEntity grounded;
    BattleEntity floating;
    floating.setGravity(false);
    floating.setHeight(50);
    // On the ground the push is spent after 8 of the 20 ticks: 24 from the ramp and 60 from the
    // braking make 84. In the air it goes on to the end: 24 + 17 * 12 = 228.
    for (BattleEntity* entity : {&grounded, &floating}) {
        entity->setForce(-1000, 0);
        tick(*entity, 20);
    }
    // The ramp moves 0, 8 and 16; then 20, 16, 12, 8, 4 on the ground and 17 times 12 in the air.
    EXPECT_NEAR(grounded.getPositionX(), -84, 0.1f);
    EXPECT_EQ(grounded.getForceX(), 0);
    EXPECT_NEAR(floating.getPositionX(), -228, 0.1f);
}

TEST(BattleEntityTest, ALiftEndsOnTheGroundWithGravityAndInTheAirWithout) {
    BattleEntity heavy;
    BattleEntity weightless;
    weightless.setGravity(false);
    for (BattleEntity* entity : {&heavy, &weightless}) {
        entity->setPosition(10, 20);
        entity->setForce(0, 1000);
        tick(*entity, 50);
        EXPECT_EQ(entity->getForceZ(), 0);
        // A lift changes the height and never the position, which remains the spot on the ground.
        EXPECT_EQ(entity->getPosition(), Point(10, 20));
    }
    EXPECT_EQ(heavy.getHeight(), 0);
    EXPECT_NEAR(weightless.getHeight(), 71, 1);
    // The height still counts on the screen, where it is added to y.
    EXPECT_EQ(weightless.convertToWorldSpace({}).y, 20 + weightless.getHeight());
}

TEST(BattleEntityTest, AJuggledTargetIsLiftedLessAndLessUntilItLands) {
    BattleEntity entity;
    entity.setForce(0, 1e6f);
    // After 4.6 seconds in the air nothing is left of a new lift.
    tick(entity, 230);
    entity.setForce(0, 1000);
    EXPECT_EQ(entity.getForceZ(), 0);

    entity.setHeight(0);
    // The tick lets the entity notice that it has landed; from then on a lift has its full force
    // again.
    tick(entity, 1);
    entity.setForce(0, 1000);
    EXPECT_EQ(entity.getForceZ(), 1000);
}

TEST(BattleEntityTest, BoxesFollowHeightScaleAndFlip) {
    const Rect box(500, 24, 60, 100);
    const auto entity = figureAt({1000, 100}, {});
    entity->setHeight(30);
    // Boxes are given within the figure, whose middle is at 480: 1000 + 500 - 480 = 1020. A box y
    // of 24 lies at the feet, so the result is 100 + 30 = 130.
    EXPECT_EQ(BattleEntity::getEntityRect(box, entity.get()), Rect(1020, 130, 60, 100));
    entity->setScale(2);
    entity->setBodyScale(2);
    entity->setDir(true);
    // Both scales are set to 2, yet the box only doubles. Its offset of 20 becomes 40 and is
    // mirrored: 1000 - 40 - 120 = 840.
    EXPECT_EQ(BattleEntity::getEntityRect(box, entity.get()), Rect(840, 130, 120, 200));
}

TEST(BattleEntityTest, ABlowLandsWhereDepthBandsAndBoxesOverlap) {
    // The blow reaches from x 0 to 100 and from 0 to 40 above the ground; a body spans 20 to each
    // side and 100 upwards.
    const auto attacker = figureAt({0, 100}, {.attackRects = {{480, 24, 100, 40}}});
    const KeyFrame body{.hitRects = {{460, 24, 40, 100}}};
    Point point;
    const auto hits = [&](Point position, float height) {
        const auto target = figureAt(position, body);
        target->setHeight(height);
        return BattleEntity::attackCollision(attacker.get(), target.get(), point);
    };

    EXPECT_TRUE(hits({100, 180}, 0)) << "the bands touch";
    // The centre of the overlap: x from 80 to 100 gives 90, and 0 to 40 above the ground gives 20,
    // added to the target's depth of 180.
    EXPECT_EQ(point, Point(90, 200));
    // The bands reach 40 each, so 80 apart still touches and 81 does not, on either side. At x 121
    // the body starts at 101, past the blow, and at a height of 41 it is above it.
    EXPECT_FALSE(hits({100, 181}, 0));
    EXPECT_FALSE(hits({100, 19}, 0));
    EXPECT_FALSE(hits({121, 100}, 0));
    EXPECT_FALSE(hits({100, 100}, 41));
    attacker->setDir(true);
    EXPECT_FALSE(hits({100, 100}, 0));
    EXPECT_TRUE(hits({-100, 100}, 0));
}

using BattleWeaponTest = GameTest;

TEST_F(BattleWeaponTest, TheGlowSwingsToItsSecondColourAndBack) {
    launch();
    BattleWeapon weapon;
    weapon.setEffect({0, 0, 200, 0}, {100, 0, 0, 200}, 1);
    // One swing takes the whole second and peaks at its half. Opacity runs between 0 and 200 and
    // red between 0 and 100, so red is half the opacity at each quarter.
    for (const int expected : {100, 200, 100, 0}) {
        weapon.doUpdate(0.25f);
        EXPECT_EQ(weapon.getGlow()->getOpacity(), expected);
        EXPECT_EQ(weapon.getGlow()->getColor().r, expected / 2);
    }
}

} // namespace
