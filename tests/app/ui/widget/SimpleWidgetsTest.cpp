/*
 * Shows images, progress bars, a mask and a node host from layout strings, changes them through
 * their setters and reads the outcome back. Geometry is compared through a drawable's root node
 * position and desired size, while the mask and the swapped bar drawables are judged by pixels of
 * the drawn window. Without animation a bar resizes its fill inside the setter, so those checks
 * need no step; layout, gliding and drawing are checked after the game has been stepped.
 */
#include "app/GameScene.h"
#include "app/ui/drawable/DrawableImage.h"
#include "app/ui/widget/HorizontalProgress.h"
#include "app/ui/widget/ImageView.h"
#include "app/ui/widget/MaskView.h"
#include "app/ui/widget/NodeHostView.h"
#include "tests/app/ui/widget/WidgetTest.h"

#include <fmt/core.h>

namespace {

using SimpleWidgetsTest = WidgetTest;

// The bar is 200 wide for a range of 100, so one unit of progress is 2 points of fill.
constexpr std::string_view kBar = R"(<HorizontalProgress width="200" height="10" max_progress="100"
    back_progress="color_layer:ff000000" front_progress="color_layer:ffff0000"/>)";

// The picture is 20 x 20 in a view of 100 x 50. By default it takes the smaller ratio, 50 / 20 =
// 2.5, which gives 50 x 50 with 25 left on either side. "as_width" takes 100 / 20 = 5, so the 100
// high picture overhangs the view by 25 below and above. The padding takes 5 from top and bottom,
// leaving 40, and the box is still at 0,0 because it is counted from inside the padding.
TEST_F(SimpleWidgetsTest, AnImageIsScaledAndAnchored) {
    const struct {
        const char* attributes;
        engine::Rect box;
    } cases[] = {
        {"", {25, 0, 50, 50}},
        {R"(padding="5,0,5,0" anchor="left_bottom")", {0, 0, 40, 40}},
        {R"(scale="as_width")", {0, -25, 100, 100}},
        {R"(scale="as_height" anchor="right_bottom")", {50, 0, 50, 50}},
        {R"(scale="own" anchor="right_top")", {80, 30, 20, 20}},
        {R"(scale="both")", {0, 0, 100, 50}},
    };
    for (const auto& [attributes, box] : cases) {
        auto& image = showAs<ImageView>(fmt::format(
            R"(<ImageView width="100" height="50" image="particle:particle/login_dust.plist,20,20" {}/>)", attributes));
        EXPECT_THAT(boxOf(image.getImage()), isBox(box.x, box.y, box.width, box.height)) << attributes;
    }

    // A colour layer brings no size of its own, so there is nothing to scale and the box shrinks
    // to the view's centre.
    auto& image = showAs<ImageView>(R"(<ImageView width="100" height="50" image="color_layer:ffffffff"/>)");
    EXPECT_THAT(boxOf(image.getImage()), isBox(50, 25, 0, 0));
    image.setImage("qmgui/icon/01.png", false);
    EXPECT_THAT(boxOf(image.getImage()), isBox(25, 0, 50, 50));
}

TEST_F(SimpleWidgetsTest, TheFillFollowsTheValueAndTheRange) {
    auto& bar = showAs<HorizontalProgress>(kBar);
    const Drawable* fill = bar.getFrontDrawable();
    bar.setProgress(150);
    EXPECT_THAT(boxOf(fill), isBox(0, 0, 200, 10));

    // The fill covers (40 - 20) / (100 - 20) = 1/4 of 200, which is 50, and reversed it starts at
    // 200 - 50 = 150.
    bar.setReverse(true);
    bar.setMinProgress(20);
    bar.setProgress(40);
    // The second layout would show an offset that is added to the last one instead of being set
    // anew.
    for (int layouts = 0; layouts < 2; ++layouts) {
        bar.requestLayout(true);
        step(2);
        EXPECT_THAT(boxOf(fill), isBox(150, 0, 50, 10));
    }

    // The maximum now lies below the minimum of 20. The target is pulled down to 10, and the share
    // of the range has to come out as zero, not as a division gone wrong.
    bar.setMaxProgress(10);
    EXPECT_EQ(bar.getTargetProgress(), 10);
    EXPECT_THAT(boxOf(fill), isBox(200, 0, 0, 10)) << "an empty range";

    // The end marker lies at the fill's depth, over the track.
    auto& marked = showAs<HorizontalProgress>(R"(<HorizontalProgress width="200" height="10"
        back_progress="color_layer:ff000000" front_progress="color_layer:ffff0000" bar_progress="color_layer:ffffffff"/>)");
    ASSERT_TRUE(marked.getBarDrawable());
    EXPECT_EQ(marked.getBarDrawable()->getRootNode()->getZOrder(), 20);
    EXPECT_EQ(marked.getFrontDrawable()->getRootNode()->getZOrder(), 20);
    EXPECT_EQ(marked.getBackDrawable()->getRootNode()->getZOrder(), 10);
}

TEST_F(SimpleWidgetsTest, AnAnimatedBarGlidesAtTheSpeedOfItsRange) {
    auto& bar = showAs<HorizontalProgress>(kBar);
    bar.setAnimated(true);
    // The time is for the whole range: 100 units in 2 seconds is 50 a second, so reaching 50 takes
    // one second and about 26 is reached after 0.52.
    bar.setAnimationTime(2);
    bar.setProgress(50);
    stepSeconds(0.52f);
    EXPECT_NEAR(bar.getProgress(), 25, 2);
    stepSeconds(0.56f);
    EXPECT_THAT(boxOf(bar.getFrontDrawable()), isBox(0, 0, 100, 10));
    EXPECT_FALSE(bar.isUpdatePending());
}

TEST_F(SimpleWidgetsTest, TheFillCanBecomeTheTrack) {
    auto& bar = showAs<HorizontalProgress>(kBar);
    bar.setProgress(50);
    // The drawable is handed over while it is still the front one, and it must grow from 100 to
    // the full 200 to show red at 150.
    bar.setBackDrawable(bar.getFrontDrawable());
    bar.setFrontDrawable(DrawableFactory::createColorLayer(&scene(), kItemColor));
    EXPECT_EQ(pixelAt(at(50, 5)).rgb(), engine::kBlue);
    EXPECT_EQ(pixelAt(at(150, 5)).rgb(), engine::kRed);
}

TEST_F(SimpleWidgetsTest, AMaskCutsThePictureOut) {
    const Views views = show(R"(<FrameLayout background="color_layer:ff0000ff"><MaskView id="1"/></FrameLayout>)");
    auto* mask = views.get<MaskView>(1);
    mask->setImage("qmgui/theme/button_red.png", "qmgui/theme/red_dot.png");
    step(2);
    ASSERT_GT(mask->getWidth(), 0);
    // The corner shows the blue background because the mask cuts the picture away there.
    EXPECT_EQ(pixelAt(at(0.5f, 0.5f)).rgb(), engine::kBlue);
    const engine::Color4B inside = pixelAt(centerOf(mask));
    EXPECT_GT(inside.r, 2 * inside.b);

    enterBackground(); // The rendering goes with the GL context.
    enterForeground();
    step();
    EXPECT_EQ(pixelAt(centerOf(mask)), inside);
}

TEST_F(SimpleWidgetsTest, AHostTakesTheOfferedRoomAndHoldsOneNode) {
    auto* host =
        show(R"(<FrameLayout width="300" height="80"><NodeHostView id="1"/></FrameLayout>)").get<NodeHostView>(1);
    // The test's own reference keeps the node alive after the host lets go of it, so its parent
    // can still be asked for.
    const auto first = engine::makeRef<engine::Node>();
    host->setContent(first);
    EXPECT_TRUE(first->isRunning());
    host->setContent(engine::makeRef<engine::Node>());
    EXPECT_FALSE(first->getParent());
    EXPECT_THAT(boxOf(host), isBox(0, 0, 300, 80));
}

} // namespace
