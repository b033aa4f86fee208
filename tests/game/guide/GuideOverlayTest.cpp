#include "app/ui/base/View.h"
#include "data/records/GuideRecords.h"
#include "game/guide/Guide.h"
#include "tests/support/GameTest.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>

using engine::Point;

namespace {

class GuideOverlayTest : public GameTest, public View::OnClickListener {
protected:
    void onClick(View*) override { ++clicks; }

    // A button under the whole screen that counts the touches let through.
    void showUnder() {
        show(R"(<FrameLayout width="match_parent" height="match_parent">
                  <View id="1" width="match_parent" height="match_parent" background="color_layer:ff506080"/>
                </FrameLayout>)");
        view(1)->setOnClickListener(this);
    }
    // A prompt step, over the button that counts touches. Its places are read at the design size, as they are
    // written; the fitting to other sizes has a test of its own.
    CDatasetNewbie_guideData promptStep(std::string shade, std::string stencils) {
        launch(kDesignScreen);
        showUnder();
        CDatasetNewbie_guideData row;
        row.kind = GuideStepKind::Prompt;
        row.shadeColor = std::move(shade);
        row.stencils = std::move(stencils);
        return row;
    }
    Guide& overlay(const CDatasetNewbie_guideData& row) {
        auto* guide = dynamic_cast<Guide*>(open(MODULE_GUIDE));
        guide->showStep(&row);
        stepSeconds(0.2f);
        return *guide;
    }
    bool passes(Point point) {
        clicks = 0;
        tapAt(point);
        return clicks > 0;
    }

    int clicks = 0;
};

TEST_F(GuideOverlayTest, AnAlignmentWordKeepsTheDistancesToItsEdges) {
    launch({.width = 1920, .height = 1080});
    const struct {
        std::string_view word;
        Point fitted;
    } cases[] = {
        {"rb", {1818.75f, 1012.5f}},    {"right_bottom", {1818.75f, 1012.5f}}, {"lt", {1518.75f, 1012.5f}},
        {"full", {1800, 1012.5f}},      {"nonsense", {1800, 1012.5f}},         {"center", {1668.75f, 1012.5f}},
        {"rt", {1818.75f, 1012.5f}},    {"lb", {1518.75f, 1012.5f}},           {"left", {1518.75f, 1012.5f}},
        {"right", {1818.75f, 1012.5f}}, {"top", {1668.75f, 1012.5f}},          {"bottom", {1668.75f, 1012.5f}},
    };
    for (const auto& each : cases) {
        const Point fitted = BaseGuide::measureAlign_pos({900, 600}, BaseGuide::getAlign(each.word));
        EXPECT_FLOAT_EQ(fitted.x, each.fitted.x) << each.word;
        EXPECT_FLOAT_EQ(fitted.y, each.fitted.y) << each.word;
    }
    const engine::Rect rect = BaseGuide::measureAlign_rect({100, 100, 200, 80}, BaseGuide::kFull);
    EXPECT_FLOAT_EQ(rect.width, 400);
    EXPECT_FLOAT_EQ(rect.height, 135);
    EXPECT_FLOAT_EQ(BaseGuide::measureAlign_circle({100, 100, 40, 40}, BaseGuide::kFull).width, 67.5f);
}

TEST_F(GuideOverlayTest, TouchesPassOnlyThroughTheHolesOfAStep) {
    // A framed hole, a hole that is not cut, a round one, one of an unknown shape and two malformed entries.
    CDatasetNewbie_guideData row =
        promptStep("b4000000", "1|={100,100,200,80}|=1|=center;0|={700,100,100,80}|=0|=lt;0|={200,400,50}|=3|=lt;"
                               "0|={500,400,50,50}|=7|=lt;0|={500,500,50,50}|=1;junk");
    row.arrows = "4|={180,20}|=center";
    row.promptTexts = "{400,250,400,100}|=center|=Tap the glowing box.|=1";
    overlay(row);
    screenshot("guide_overlay");
    EXPECT_TRUE(passes({150, 500}));
    EXPECT_TRUE(passes({750, 500}));
    EXPECT_TRUE(passes({200, 240}));
    EXPECT_FALSE(passes({520, 220})) << "an unknown shape cuts nothing";
    EXPECT_FALSE(passes({520, 120})) << "an entry of three fields is dropped";
    EXPECT_FALSE(passes({480, 100}));
    EXPECT_LT(pixelAt({480, 100}).r, 0x20) << "the shade darkens the screen";
    EXPECT_EQ(pixelAt({150, 500}).r, 0x50) << "the hole shows the screen";
}

TEST_F(GuideOverlayTest, APlateKeepsItsPointerWhenItStretches) {
    CDatasetNewbie_guideData row = promptStep("00000000", "0|={0,0,960,640}|=0|=full");
    row.promptTexts = "{100,300,600,160}|=lt|=A plate with its pointer above.|=3;"
                      "{100,60,600,160}|=lt|=And one with its pointer below.|=4";
    overlay(row);
    screenshot("guide_plates");
    // The pointer stands 26 to 50 pixels from the plate's left edge however wide the plate, and above its top.
    EXPECT_LT(pixelAt({138, 325}).r, 0x30);
    EXPECT_EQ(pixelAt({249, 328}).r, 0x50) << "a stretched pointer";
    EXPECT_LT(pixelAt({661, 435}).r, 0x30) << "the turned plate's pointer";
    // A line shorter than its plate stands in the plate's middle, not against one of its edges.
    for (const char* line : {"A plate with its pointer above.", "And one with its pointer below."}) {
        const View* text = findText(line);
        ASSERT_NE(text, nullptr) << line;
        const engine::Rect plate = dynamic_cast<const View*>(text->getParent())->getNode()->getWorldBoundingBox();
        const engine::Rect letters = text->getNode()->getWorldBoundingBox();
        EXPECT_NEAR(letters.center().y, plate.center().y, plate.height / 8) << line;
    }
}

TEST_F(GuideOverlayTest, AStepThatDrawsNothingSwallowsEveryTouch) {
    launch();
    showUnder();
    CDatasetNewbie_guideData row;
    row.kind = GuideStepKind::Wait;
    row.stencils = "0|={0,0,960,640}|=0|=full";
    overlay(row);
    EXPECT_FALSE(passes({480, 320}));
    EXPECT_EQ(pixelAt({480, 320}).r, 0x50) << "and shows no shade";
}

} // namespace
