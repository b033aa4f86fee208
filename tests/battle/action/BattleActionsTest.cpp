/*
 * Steps the colour, movement and shake actions by hand on bare nodes, without a running game, and
 * compares the values halfway and at the end. The shake tests also look at the events that
 * ShakeAction sends out and at the place where a stopped ShakeViewAction leaves its node.
 */
#include "battle/ShakeEvents.h"
#include "battle/action/AccelerateAction.h"
#include "battle/action/ShakeAction.h"
#include "battle/action/SubtreeActions.h"
#include "engine/scene/Sprite.h"
#include "logic/GlobalEventSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine::makeRef;
using engine::Node;
using engine::Point;
using engine::Sprite;

namespace {

// The parent is a plain Node, so the opacity is read from its child. Halves are cut off: 255 to 0
// gives 127 halfway, and 255 to 100 gives 177.
TEST(SubtreeActionsTest, EachReachesTheChildrenOfAPlainNode) {
    const struct {
        engine::ActionPtr action;
        int halfway, atEnd;
    } cases[] = {
        {BloodAction::create(1), 0, 255},
        {FadeInAction::create(1, true, 170), 85, 170},
        {FadeOutAction::create(1, true), 127, 0},
        {FadeOutAction::create(1, false, 100), 177, 100},
    };
    for (const auto& [action, halfway, atEnd] : cases) {
        Node parent;
        const auto child = makeRef<Sprite>();
        parent.addChild(child);
        action->startWithTarget(&parent);
        action->step(0.5f);
        EXPECT_EQ(child->getOpacity(), halfway);
        action->step(0.5f);
        EXPECT_EQ(child->getOpacity(), atEnd);
    }
}

TEST(SubtreeActionsTest, ASnapshotLeavesOutLatecomersAndSurvivesRemovals) {
    for (const bool snapshot : {true, false}) {
        Sprite parent;
        parent.setColor({200, 0, 0});
        parent.addChild(makeRef<Sprite>());
        const auto tint = TintToAction::create(1, 0, 100, 0, snapshot);
        tint->startWithTarget(&parent);
        // The test holds no reference to the first child, so from here on only the action could
        // keep it alive for the step below.
        parent.removeAllChildren();
        const auto latecomer = makeRef<Sprite>();
        parent.addChild(latecomer);
        tint->step(0.5f);
        EXPECT_EQ(parent.getColor(), (engine::Color3B{100, 50, 0}));
        // With a snapshot the targets are fixed at the start and the latecomer stays white;
        // without one it takes the parent's colour.
        EXPECT_EQ(latecomer->getColor(), snapshot ? engine::kWhite : parent.getColor());
    }
}

TEST(AccelerateActionTest, SetsOffTowardsTheEndWhateverTheVelocitysSign) {
    Node node;
    const auto move = AccelerateAction::create(1, {100, 100}, {-200, 0});
    move->startWithTarget(&node);
    // On x the speed of 200 is turned towards the end and must slow by 200 to arrive at 100: 200 *
    // 0.5 - 100 * 0.25 = 75. On y it starts from rest: 100 * 0.25 = 25.
    move->step(0.5f);
    EXPECT_EQ(node.getPosition(), Point(75, 25));
    move->step(0.5f);
    EXPECT_EQ(node.getPosition(), Point(100, 100));
}

TEST(ShakeActionTest, BroadcastsDwindlingOffsetsAndThenItsEnd) {
    GlobalEventSet events;
    std::vector<Point> offsets;
    int ends = 0;
    events.subscribeEvent(GlobalEventSet::kShaking, [&](const EventShaking& step) { offsets.push_back(step.offset); });
    events.subscribeEvent(GlobalEventSet::kShakeEnded, [&] { ++ends; });

    Node node;
    const auto shake = ShakeAction::create(1, 10, ShakeType::Horizontal);
    shake->startWithTarget(&node);
    for (const float dt : {0.0f, 0.5f, 0.5f})
        shake->step(dt);
    ASSERT_EQ(offsets.size(), 3u);
    // The sign is left open. The first offset may lie between 10 and 11, and half the time leaves
    // half of that.
    EXPECT_NEAR(std::abs(offsets[0].x), 10.5f, 0.5f);
    EXPECT_NEAR(std::abs(offsets[1].x), 5.25f, 0.25f);
    EXPECT_EQ(offsets[0].y, 0);
    EXPECT_EQ(offsets[2], Point());
    EXPECT_EQ(ends, 1);
}

TEST(ShakeActionTest, AViewThatStopsShakingEarlyIsBackInItsPlace) {
    Node node;
    node.setPosition(30, 40);
    const auto shake = ShakeViewAction::create(1, 10);
    shake->startWithTarget(&node);
    shake->step(0.1f);
    // A tenth of the time is gone, which leaves nine tenths of the strength of 10.
    EXPECT_GT(node.getPosition().distanceTo({30, 40}), 9);
    shake->stop();
    EXPECT_EQ(node.getPosition(), Point(30, 40));
}

} // namespace
