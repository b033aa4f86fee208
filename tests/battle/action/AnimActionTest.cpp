/*
 * Plays hand-made animations on a battle entity and checks the frame, place, opacity and parts it
 * then shows. A test registers its frames under one id, starts an action that looks the id up, and
 * moves time by hand with step. The fixture is the action's listener, so m_ends counts the
 * announced ends.
 */
#include "battle/action/AnimAction.h"

#include "battle/BattleAnim.h"
#include "battle/BattleAnimCache.h"
#include "battle/BattleFrame.h"
#include "battle/BattleSubEntity.h"
#include "battle/BattleWeapon.h"
#include "data/CDatasetMgr.h"
#include "tests/support/GameTest.h"

#include <utility>
#include <vector>

namespace {

constexpr int kAnim = 990001;
constexpr int kMissing = 990002;

class AnimActionTest : public GameTest, public BattleAction::Listener {
protected:
    void SetUp() override {
        launch();
        m_entity = BattleEntity::create();
    }
    // The entity goes first, while the launched game still stands.
    void TearDown() override {
        m_entity.reset();
        GameTest::TearDown();
    }

    static void define(std::vector<Frame> frames, bool linear = false) {
        for (Frame& frame : frames)
            frame.name = "0.png";
        CDatasetMgr::getSingleton()->frameData.addFrameAnim({.id = kAnim, .linear = linear, .frames = frames});
    }

    // The default argument is made anew at each call, so define must have run before. An action
    // passed in starts over.
    AnimAction::Ptr start(AnimAction::Ptr action = AnimAction::createByID(kAnim)) {
        action->setListener(this);
        m_entity->runAction(action);
        return action;
    }

    // End times count from the start of the animation, so with frames of 0.1 and 0.2 s a value of
    // 0.3 means the second.
    float shownEndTime() const { return m_entity->getDisplayFrame()->getEndTime(); }
    void onActionOver(BattleAction* /*action*/) override { ++m_ends; }

    engine::RefPtr<BattleEntity> m_entity;
    int m_ends = 0;
};

TEST_F(AnimActionTest, NoFrameIsSkippedAndOnlyTheNaturalEndIsAnnounced) {
    define({{.time = 0.1f}, {.time = 0.2f}, {.time = 0.3f}});
    const auto action = start();
    // 0.45 s reaches into the third frame (0.3 to 0.6 s), yet the second is shown, since a step
    // goes on by one frame at most.
    action->step(0.45f);
    EXPECT_FLOAT_EQ(shownEndTime(), 0.3f);
    action->step(0.15f);
    EXPECT_FLOAT_EQ(shownEndTime(), 0.6f);
    EXPECT_EQ(m_ends, 1);

    m_entity->stopAction(start(action).get());
    EXPECT_EQ(m_ends, 1);
}

// Mirrored and doubled, x is -(10 * 2) = -20; yOffset becomes the height 3 * 2 = 6; zOffset stays
// 5.
TEST_F(AnimActionTest, OffsetsAreMirroredAndScaledExceptInDepth) {
    define({{.xOffset = 10, .yOffset = 3, .zOffset = 5}});
    m_entity->setDir(true);
    m_entity->setBodyScale(2);
    start();
    EXPECT_EQ(m_entity->getPosition(), engine::Point(-20, 5));
    EXPECT_EQ(m_entity->getHeight(), 6);
}

TEST_F(AnimActionTest, LinearMovesFadesAndTurnsAreSpreadOverTheirFrame) {
    define({{.time = 0.1f}, {.time = 0.2f, .yOffset = 40, .alpha = 55, .rot = 90}, {.time = 0.2f, .alpha = 55}}, true);
    const auto action = start();
    action->step(0.15f);
    // The step that entered the second frame moved nothing yet. This one covers 0.1 of its 0.2 s,
    // so half of each change: height 20, opacity 255 to 155, rotation 45.
    action->step(0.1f);
    EXPECT_NEAR(m_entity->getHeight(), 20, 0.01f);
    EXPECT_NEAR(m_entity->getOpacity(), 155, 1);
    EXPECT_NEAR(m_entity->getRotation(), 45, 0.01f);

    action->step(0.06f);
    EXPECT_FLOAT_EQ(m_entity->getHeight(), 40) << "the rest is made up when the next frame begins";
    action->breakOff();
    EXPECT_EQ(m_entity->getOpacity(), 255);
}

TEST_F(AnimActionTest, HitStopsOverlapWhetherOfOneTickOrOverARunningStop) {
    define({{.time = 0.5f}, {.time = 0.5f}});
    const auto action = start();
    EXPECT_FLOAT_EQ(action->addFrameStop(0.1f, false), 0.1f);
    EXPECT_EQ(action->addFrameStop(0.3f, true), 0);
    // 0.15 s over a stop of 0.1 s adds 0.05, and the call with true added nothing. The end moves
    // from 1 s to 1.15 s, which the three steps below just reach.
    EXPECT_NEAR(action->addFrameStop(0.15f, false), 0.05f, 1e-6f);
    action->step(0.6f);
    EXPECT_EQ(shownEndTime(), 0.5f);
    action->step(0.5f);
    EXPECT_EQ(m_ends, 0);
    action->step(0.05f);
    EXPECT_EQ(m_ends, 1);

    // A stop over a running one lasts from then as long as asked, however far the frames have gone.
    start(action)->addFrameStop(0.2f, false);
    action->step(0.05f);
    EXPECT_EQ(action->addFrameStop(0.1f, false), 0) << "within what is left";
    action->step(0.05f);
    // 0.1 s is left of the first stop, so 0.25 s from now adds 0.15.
    EXPECT_NEAR(action->addFrameStop(0.25f, false), 0.15f, 1e-6f);
    // Held 0.35 s in all: the second frame comes 0.35 s late.
    action->step(0.74f);
    EXPECT_EQ(shownEndTime(), 0.5f);
    action->step(0.02f);
    EXPECT_EQ(shownEndTime(), 1.0f);
}

TEST_F(AnimActionTest, FourStepsOfAShakeLeaveTheEntityWhereItWas) {
    define({{.time = 1}});
    const auto action = start();
    action->addFrameShake(0.35f, false);
    action->step(0.08f);
    EXPECT_EQ(std::abs(m_entity->getPositionX()), 2);
    // Eleven steps make 0.88 s, still within the one frame, so it is the end of the shake that
    // brings the entity back.
    for (int i = 0; i < 10; ++i)
        action->step(0.08f);
    EXPECT_EQ(m_entity->getPositionX(), 0);
}

TEST_F(AnimActionTest, PartsThatAnActionDoesNotUseAreHidden) {
    define({{.time = 1}});
    start(AnimAction::createByID(kAnim, std::vector{kAnim, kAnim, kAnim}, kAnim));
    m_entity->setDir(true);
    EXPECT_TRUE(m_entity->getSubEntity(2)->isFlippedX());
    EXPECT_TRUE(m_entity->getWeaponEntity()->isVisible());

    // Two parts and no weapon: part 2 and the weapon, left over from the first action, must
    // disappear.
    start(AnimAction::createByID(kAnim, std::vector{kAnim, kAnim}, 0));
    EXPECT_TRUE(m_entity->getSubEntity(1)->isVisible());
    EXPECT_FALSE(m_entity->getSubEntity(2)->isVisible());
    EXPECT_FALSE(m_entity->getWeaponEntity()->isVisible());
    expectError("getSubEntity");
    EXPECT_EQ(m_entity->getSubEntity(3), nullptr);
}

TEST_F(AnimActionTest, TheCacheKeepsWhatIsPlayedAndStandsInForWhatIsMissing) {
    BattleAnimCache& cache = *BattleAnimCache::getSingleton();
    EXPECT_EQ(cache.GetBattleAnim(kAnim), BattleAnim::getDefault());
    start(AnimAction::createByEffectID(kMissing));
    EXPECT_EQ(m_entity->getDisplayFrame(), BattleAnim::getDefault()->getFrameByIndex(0));

    define({{.time = 1}});
    start();
    // This reference keeps the frame alive after the cache drops it, so a new frame cannot get the
    // same address and pass for the old one.
    const engine::RefPtr<BattleFrame> frame = m_entity->getDisplayFrame();
    cache.removeUnuseAnim();
    EXPECT_EQ(frame, cache.GetBattleAnim(kAnim)->getFrameByIndex(0));
    m_entity->stopAllActions();
    cache.removeUnuseAnim();
    EXPECT_NE(frame, cache.GetBattleAnim(kAnim)->getFrameByIndex(0));
}

} // namespace
