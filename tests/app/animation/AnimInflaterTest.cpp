/*
 * Turns small XML texts into actions, runs them on a fresh node for one second and checks where
 * that leaves the node. parseXML reads a content file, so inflate stores the text as one first.
 */
#include "app/animation/AnimInflater.h"

#include "app/ui/base/View.h"
#include "tests/support/GameTest.h"

namespace {

// Pixels for one unit of position_x in the 1920x1080 window of SetUp: 100 units are 168.75. It has
// to change with that window.
constexpr float kScale = 1.6875f;

class AnimInflaterTest : public GameTest {
protected:
    void SetUp() override { launch({.width = 1920, .height = 1080}); }

    engine::ActionPtr inflate(std::string_view xml) {
        addContent("action.xml", xml);
        return AnimInflater().parseXML("action.xml");
    }

    // The node after a second of the action.
    engine::RefPtr<ClipNode> play(std::string_view xml) {
        auto node = engine::makeRef<ClipNode>();
        show(R"(<View/>)").root()->getNode()->addChild(node);
        node->runAction(inflate(xml));
        stepSeconds(1);
        return node;
    }
};

TEST_F(AnimInflaterTest, MovesAreCombinedAndScaled) {
    const std::string step = R"(<QMMoveBy duration="0.25" position_x="100"/>)";
    // In the sequence, 0.25 + 0.625 s leave 0.125 s, half of the second move, so 100 + 50. Moves
    // in a spawn add up, a repeat without times runs once, and a place ignores its child.
    const std::pair<std::string, float> cases[] = {
        {"<QMSequence>" + step + R"(<QMDelayTime duration="0.625"/>)" + step + "</QMSequence>", 150},
        {"<QMSpawn>" + step + step + R"(<QMPlaceBy position_x="5"/></QMSpawn>)", 205},
        {"<QMRepeat>" + step + "</QMRepeat>", 100},
        {R"(<QMRepeat times="3">)" + step + "</QMRepeat>", 300},
        {"<QMRepeatForever>" + step + "</QMRepeatForever>", 400},
        {R"(<QMPlace position_x="7">)" + step + "</QMPlace>", 7},
    };
    for (const auto& [xml, x] : cases) {
        EXPECT_NEAR(play(xml)->getPositionX(), x * kScale, 0.1) << xml;
    }
}

TEST_F(AnimInflaterTest, OpacityAndVisibility) {
    // The opacity keeps its low eight bits, 300 - 256 = 44, and is 255 without the attribute.
    EXPECT_EQ(play(R"(<QMOpacity opacity="300"/>)")->getOpacity(), 44);
    EXPECT_EQ(play(R"(<QMSequence><QMFadeOut/><QMOpacity/></QMSequence>)")->getOpacity(), 255);
    EXPECT_NEAR(play(R"(<QMFadeIn duration="4"/>)")->getOpacity(), 64, 1);
    EXPECT_FALSE(play("<QMSequence><QMShow/><QMHide/></QMSequence>")->isVisible());
}

TEST_F(AnimInflaterTest, FaultyElementsAreReportedAndLeftOut) {
    expectError("endElement");
    expectError("parseGroup");
    expectError("nowhere.xml");
    // The two faulty elements are skipped and QMHide still runs. A sequence with a single action,
    // below, gives no action.
    EXPECT_FALSE(play("<QMSequence><QMShow/><QMWobble/><QMRepeat/><QMHide/></QMSequence>")->isVisible());
    EXPECT_FALSE(inflate("<QMSequence><QMShow/></QMSequence>"));
    EXPECT_FALSE(AnimInflater().parseXML("nowhere.xml"));
}

} // namespace
