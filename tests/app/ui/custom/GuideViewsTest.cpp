/*
 * Checks the views that guide a player: a shade with holes in it, blinking highlights, and a
 * pointing hand that the highlight boxes share. Taps and pixels are checked separately for the
 * shade, because a region may let touches through and still look dark. The highlights are checked
 * by counting running actions and by comparing areas on the screen. The last test ends a whole
 * process to see that a box still pointing at that time does no harm.
 */
#include "app/DisplayManager.h"
#include "app/ui/custom/BlinkBox.h"
#include "app/ui/custom/BlinkView.h"
#include "app/ui/custom/ShadeLayout.h"
#include "tests/support/GameTest.h"

using engine::Point;

namespace {

class GuideViewsTest : public GameTest, public View::OnClickListener, public ShadeLayout::NotifyListenner {
protected:
    void onClick(View*) override { ++clicks; }
    void notify(ShadeLayout*) override { ++notices; }

    int clicks = 0;
    int notices = 0;
};

TEST_F(GuideViewsTest, TheShadeLetsTouchesThroughItsHolesOnly) {
    launch(kDesignScreen);
    show(R"(<FrameLayout width="match_parent" height="match_parent">
              <View id="1" width="match_parent" height="match_parent" background="color_layer:ff506080"/>
              <ShadeLayout id="2" width="match_parent" height="match_parent"/>
            </FrameLayout>)");
    view(1)->setOnClickListener(this);
    auto* shade = view<ShadeLayout>(2);
    shade->setNotifyListener(this);
    shade->addLayerColor({0, 0, 0, 170});
    // The shade counts y downwards from the top, while taps and pixels count it upwards: 140 here
    // is 500 there, the two adding up to 640. The leading flag decides whether a tap in the region
    // also calls notify().
    shade->addSencil({true, ShadeLayout::kSparklingCircle | ShadeLayout::kCut, 200, 140, 50});
    shade->addSencil({false, ShadeLayout::kFramedRect | ShadeLayout::kCut, 400, 100, 200, 80});
    // Without kCut the region lets touches through but stays shaded.
    shade->addSencil({false, ShadeLayout::kPlainRect, 700, 100, 100, 80});
    stepSeconds(0.2f);
    screenshot("guide_shade");

    // The circle is centred on (200, 500) with radius 50. (250, 500) lies on its rim and still
    // passes, while (240, 540) is about 57 away and is blocked, although it is inside the circle's
    // bounding square. The framed rectangle spans y 460 to 540, so 470 passes and 450 does not.
    const struct {
        Point point;
        bool passes;
        bool notifies;
    } cases[] = {
        {{250, 500}, true, true},  {{251, 500}, false, false}, {{240, 540}, false, false},
        {{410, 470}, true, false}, {{410, 450}, false, false}, {{750, 500}, true, false},
    };
    for (const auto& each : cases) {
        // Both counters start from zero for each tap; the bool compares as 0 or 1, so a tap
        // delivered twice fails too.
        clicks = notices = 0;
        tapAt(each.point);
        EXPECT_EQ(clicks, each.passes) << each.point.x << ' ' << each.point.y;
        EXPECT_EQ(notices, each.notifies) << each.point.x << ' ' << each.point.y;
    }
    EXPECT_EQ(pixelAt({200, 500}).r, 0x50);
    EXPECT_EQ(pixelAt({500, 500}).r, 0x50);
    // Black at opacity 170 leaves a third of the red below: 0x50 is 80, which becomes about 27,
    // under 0x20.
    EXPECT_LT(pixelAt({750, 500}).r, 0x20);

    // With its regions gone, the shade blocks and darkens the very point that was a hole before.
    shade->clearSencilRect();
    clicks = 0;
    tapAt({500, 500});
    EXPECT_EQ(clicks, 0);
    EXPECT_LT(pixelAt({500, 500}).r, 0x20);
}

TEST_F(GuideViewsTest, HighlightsStartAnewInsteadOfPilingUp) {
    launch(kDesignScreen);
    show(R"(<LinearLayout orientation="horizontal" margin="60,0,0,60">
              <BlinkBox id="1" width="100" height="100"/>
              <BlinkView id="2" blink_icon="qmgui/icon/big_gold_icon.png" margin_left="80"/>
            </LinearLayout>)");
    // Counts over the whole subtree, since a highlight may run its actions on child nodes and not
    // on the view's own node.
    const auto runningActions = [&](int id) {
        int count = 0;
        view(id)->getNode()->forEachInSubtree([&](engine::Node& node) { count += node.getActionCount(); });
        return count;
    };
    auto* box = view<BlinkBox>(1);
    box->makeTwinkle(BlinkBox::kFrame);
    // The second call replaces the first. If the frame's actions stayed, the count below would
    // exceed the 4 that belong to sparks and gesture.
    box->makeTwinkle(BlinkBox::kSparks | BlinkBox::kGesture);
    view<BlinkView>(2)->setBlink(true);
    view<BlinkView>(2)->setBlink(true);
    stepSeconds(0.2f);
    screenshot("guide_highlights");
    EXPECT_EQ(runningActions(1), 4);
    EXPECT_EQ(runningActions(2), 2);

    box->stopTwinKle();
    view<BlinkView>(2)->setBlink(false);
    EXPECT_EQ(runningActions(1) + runningActions(2), 0);
}

TEST_F(GuideViewsTest, OneFingerPointsAtATimeBesideTheLabel) {
    launch(kDesignScreen);
    // A label in the middle of each button; the second button stands at the screen's right edge.
    show(R"(<GravityLayout width="match_parent" height="match_parent">
              <GravityLayout width="160" height="48" gravity="left_top" margin="60,0,0,60" background="9patch:qmgui/theme/button_gold.png">
                <TextView style="body" text="Take all" gravity="center"/>
                <BlinkBox id="1" width="match_parent" height="match_parent"/>
              </GravityLayout>
              <GravityLayout width="160" height="48" gravity="right_top" margin_top="60" background="9patch:qmgui/theme/button_gold.png">
                <TextView style="body" text="Claim" gravity="center"/>
                <BlinkBox id="2" width="match_parent" height="match_parent"/>
              </GravityLayout>
            </GravityLayout>)");
    auto* first = view<BlinkBox>(1);
    auto* second = view<BlinkBox>(2);
    first->makeTwinkle(BlinkBox::kSparks | BlinkBox::kGesture);
    second->makeTwinkle(BlinkBox::kFrame | BlinkBox::kGesture);
    stepSeconds(0.2f);
    screenshot("guide_one_finger");
    // Both boxes asked for the hand, and the latest one has it. The first keeps its sparks and
    // gets the hand back when the second stops.
    EXPECT_EQ(first->getKinds(), BlinkBox::kSparks);
    EXPECT_EQ(second->getKinds(), BlinkBox::kFrame | BlinkBox::kGesture);
    // Beside the label, and on the screen, at either edge.
    const engine::Size screen = DisplayManager::getInstance()->getWindowSize();
    const engine::Rect claim = second->getGestureArea();
    EXPECT_FALSE(claim.intersects(findText("Claim")->getNode()->getWorldBoundingBox()));
    EXPECT_LE(claim.maxX(), screen.width);

    second->stopTwinKle();
    EXPECT_EQ(first->getKinds(), BlinkBox::kSparks | BlinkBox::kGesture);
    const engine::Rect takeAll = first->getGestureArea();
    EXPECT_FALSE(takeAll.intersects(findText("Take all")->getNode()->getWorldBoundingBox()));
    EXPECT_GE(takeAll.minX(), 0);
    EXPECT_NEAR(takeAll.size().width, takeAll.size().height, 1) << "the hand keeps its shape";
}

} // namespace

// A game that is ended at the end of the process, as the fuzz targets end theirs, goes after the statics that were
// first used while it played: a box that still points then must find its list.
TEST(GuideViewsExitTest, APointingBoxOutlivedByTheGameLeavesCleanly) {
    EXPECT_EXIT(
        {
            static HeadlessGame* game = new HeadlessGame;
            game->launch(kDesignScreen);
            std::atexit([] { delete game; });
            game->show(R"(<BlinkBox id="1" width="120" height="60"/>)")
                .get<BlinkBox>(1)
                ->makeTwinkle(BlinkBox::kGesture);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}
