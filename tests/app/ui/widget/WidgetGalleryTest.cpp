/*
 * Shows many widgets together in one styled window, at two display sizes, and takes a screenshot
 * of each. The list and the grid are filled from an adapter of numbered cards and dragged, so that
 * the picture shows them scrolled. Besides the picture, the test checks that both have scrolled
 * and that a grid item grows with the display height.
 */
#include "app/ui/widget/GridView.h"
#include "app/ui/widget/TimerView.h"
#include "app/ui/widget/VerticalList.h"
#include "tests/app/ui/widget/WidgetTest.h"

#include <fmt/core.h>

namespace {

// The values must match the ids in the layout below, where the views are looked up by them.
enum ViewId { kList = 1, kGrid, kTimer };

// Three columns share the window: 280 for the single widgets, 250 for the list, and what is left
// for the grid. Sizes are in design units, and the styles come from outside this string.
constexpr std::string_view kWindow = R"(<GravityLayout style="screen"><GravityLayout style="window">
  <Stub layout="layout/stub/window_frame.xml"/>
  <LinearLayout style="content" orientation="horizontal">
    <LinearLayout width="280" height="match_parent">
      <TextView style="heading" text="Text"/>
      <TextView style="body" text="Two lines{br}with a shadow" shadow="true" shadow_x_offset="2" shadow_y_offset="-2"/>
      <ColorTextView style="rich" width="match_parent" margin_top="8"
          text="||f0c873||Warning: ||efe6d2||this message wraps at the width of its view.{br}||7fd98a||A second line"/>
      <TimerView id="3" style="accent" width="match_parent" margin_top="8"/>
      <RollBMFontView text="128450" margin_top="8"/>
      <EditTextView style="input" width="match_parent" margin_top="8" placeholder="Your name"/>
      <FrameLayout style="inset" width="match_parent" height="72" margin_top="8">
        <EditBox width="match_parent" height="match_parent" margin="8,10,8,10" font_size="28" color="efe6d2"
            text="A notice for the whole guild, on two lines."/>
      </FrameLayout>
      <HorizontalProgress style="progress" width="match_parent" progress="65" margin_top="16"/>
      <HorizontalProgress style="progress_red" width="match_parent" progress="30" reverse="true" margin_top="8"/>
      <ImageView width="match_parent" height="56" image="image:qmgui/icon/01.png" anchor="left_top" margin_top="12"/>
    </LinearLayout>
    <FrameLayout style="inset" width="250" height="match_parent" margin_left="16">
      <VerticalList id="1" style="list" margin="8,2,8,8"/>
    </FrameLayout>
    <FrameLayout style="inset" width="match_parent" height="match_parent" margin_left="16">
      <GridView id="2" style="list" margin="8,2,8,8" column_num="3" item_width="76" item_height="76" row_inter="6"
          column_inter="6"/>
    </FrameLayout>
  </LinearLayout>
  <TextView style="title" text="Widgets"/>
</GravityLayout></GravityLayout>)";

class CardAdapter : public NumberAdapter {
public:
    using NumberAdapter::NumberAdapter;

    View* getView(GameContext* context, View* convertView, int position) override {
        // The base class builds or reuses the view and sets its number, so this override only has
        // to change the look.
        View* item = NumberAdapter::getView(context, convertView, position);
        // A reused view already has its card. Only a new one needs it, in place of the blue layer
        // it was built with.
        if (!convertView)
            item->setBackground(DrawableFactory::parseFromString(context, "9patch:qmgui/theme/card.png"), true);
        return item;
    }
};

// Derives from the game fixture directly, because the widget fixture would launch the design
// screen before the parameter could choose another.
class WidgetGalleryTest : public GameTest, public testing::WithParamInterface<LaunchOptions> {};

TEST_P(WidgetGalleryTest, TheWidgetsFollowTheDisplayScale) {
    launch(GetParam());
    const Views views = show(kWindow);
    views.get<TimerView>(kTimer)->setLastTime(3725);
    // Both views are handled through their common base. 60 items are far more than fit, which
    // leaves room to scroll.
    for (const int id : {kList, kGrid}) {
        auto* list = views.get<RecyclingView>(id);
        list->setAdapter(engine::makeRef<CardAdapter>(60));
        list->setShowShadows(true);
        // The items have to be laid out before a drag can move them.
        step(2);
        // The y axis points up, so adding 130 drags the content upwards. A grid row takes 76 + 6 =
        // 82 design units, which carries the first one out of view.
        drag(centerOf(list), centerOf(list) + engine::Point(0, 130), 1);
        EXPECT_GT(list->getFirstIndex(), 0);
    }
    const auto* grid = views.get<GridView>(kGrid);
    // The scale is the display height over 640: at 720 an item is 76 * 1.125 = 85.5 wide.
    EXPECT_FLOAT_EQ(grid->getChildren().front()->getWidth(), 76.0f * static_cast<float>(GetParam().height) / 640);
    // The name holds only the width, so each display in the list below needs a different one.
    screenshot(fmt::format("widgets_{}", GetParam().width));
}

INSTANTIATE_TEST_SUITE_P(, WidgetGalleryTest,
                         testing::Values(kDesignScreen, LaunchOptions{.width = 1280, .height = 720}));

} // namespace
