/*
 * Loads small layouts through the WidgetTest helpers and compares the boxes that the containers
 * give their children with figures worked out by hand. A table drives the size and placement
 * rules, a double loop drives the gravity names, and the last test arranges a row once and then
 * disturbs it. Boxes are x, y, width and height with y counted upwards from the container's bottom
 * edge, while margins are written top, right, bottom, left.
 */
#include "app/ui/base/ViewGroup.h"
#include "app/ui/widget/LinearLayout.h"
#include "tests/app/ui/widget/WidgetTest.h"

#include <fmt/core.h>

namespace {

using ContainersTest = WidgetTest;

TEST_F(ContainersTest, ChildrenArePlacedByTheirContainersRules) {
    const struct {
        const char* name;
        const char* layout;
        engine::Size size;
        // Box of the last child only, since it shows what the children before it took up. In the
        // row with margins, the first child uses 10 + 30 + 5 = 45 and the hidden one nothing, so
        // the last starts at 45 + 10 = 55.
        engine::Rect last;
    } cases[] = {
        {"weighted column, which ignores heights and margins",
         R"(<LinearLayout height="300"><View weight="1" width="40" height="7"/>
              <View weight="2" width="60" margin="9,0,9,5"/></LinearLayout>)",
         {65, 300},
         {5, 0, 60, 200}},
        {"weighted row",
         R"(<LinearLayout orientation="horizontal" width="300"><View weight="2" height="50"/>
              <View weight="1" height="20" margin="4,9,0,9"/></LinearLayout>)",
         {300, 50},
         {200, 26, 100, 20}},
        {"row with margins and a hidden child",
         R"(<LinearLayout orientation="horizontal"><View width="30" height="40" margin="0,5,0,10"/>
              <View width="99" height="99" weight="1" visible="false"/>
              <View width="20" height="10" margin="0,5,0,10"/></LinearLayout>)",
         {80, 40},
         {55, 30, 20, 10}},
        {"column whose last child takes the rest",
         R"(<LinearLayout width="100" height="200"><View height="50" margin="10,0,5,0"/>
              <View width="match_parent" height="match_parent" margin="0,8,15,2"/></LinearLayout>)",
         {100, 200},
         {2, 15, 90, 120}},
        {"frame, which counts hidden children",
         R"(<FrameLayout><View width="90" height="70" margin="5,10,5,0" visible="false"/>
              <View width="20" height="10" margin="6,0,0,3"/></FrameLayout>)",
         {100, 80},
         {3, 64, 20, 10}},
        {"gravity layout without a size",
         R"(<GravityLayout><View width="50" height="20" gravity="center"/></GravityLayout>)",
         {0, 0},
         {-25, -10, 50, 20}},
    };
    for (const auto& sample : cases) {
        SCOPED_TRACE(sample.name);
        const auto& group = showAs<ViewGroup>(sample.layout);
        EXPECT_EQ(group.getWidth(), sample.size.width);
        EXPECT_EQ(group.getHeight(), sample.size.height);
        EXPECT_THAT(boxOf(group.getChildren().back()),
                    isBox(sample.last.x, sample.last.y, sample.last.width, sample.last.height));
    }
}

TEST_F(ContainersTest, GravityPicksOneOfNineAnchors) {
    const std::pair<const char*, float> columns[] = {{"left", 4}, {"center", 75}, {"right", 148}};
    // The vertical middle counts the top margin, (100 - 20) / 2 - 1 = 39, while the horizontal one
    // ignores both side margins, (200 - 50) / 2 = 75. At the edges the margin on that side counts:
    // right is 200 - 50 - 2 = 148.
    const std::pair<const char*, float> rows[] = {{"bottom", 3}, {"center", 39}, {"top", 79}};
    for (const auto& [column, x] : columns) {
        for (const auto& [row, y] : rows) {
            // The middle of both axes is written "center", not "center_center".
            const std::string gravity = std::string(column) == row ? row : fmt::format("{}_{}", column, row);
            const auto& group = showAs<ViewGroup>(fmt::format(
                R"(<GravityLayout width="200" height="100">
                     <View width="50" height="20" margin="1,2,3,4" gravity="{}"/></GravityLayout>)",
                gravity));
            EXPECT_THAT(boxOf(group.getChildren().front()), isBox(x, y, 50, 20)) << gravity;
        }
    }
}

// An orientation that is neither leaves the last arrangement as it stood.
TEST_F(ContainersTest, AnUnknownOrientationMovesNothing) {
    auto& row = showAs<LinearLayout>(R"(<LinearLayout orientation="horizontal"><View width="30" height="40"/>
                                          <View width="20" height="10"/></LinearLayout>)");
    row.setOrientation(static_cast<LinearLayout::Orientation>(2));
    // A fresh arrangement would show this width as 30 + 70 = 100, so a row still 50 wide proves
    // that none took place.
    row.getChildren().back()->getLayoutParams().width = 70;
    step(2);
    EXPECT_EQ(row.getWidth(), 50);
    EXPECT_THAT(boxOf(row.getChildren().back()), isBox(30, 30, 20, 10));
}

} // namespace
