/*
 * Checks the views that show text: plain and coloured text, a rolling number and a countdown.
 * Layout results are read from the labels' bounding boxes, and time is moved either by stepping
 * the game or by calling a view's update directly with chosen intervals. Text can be set with a
 * new layout or, with false as the second argument, in place; several tests depend on that
 * difference. The fixture is the countdown's listener and counts its reports.
 */
#include "app/ui/widget/ColorTextView.h"
#include "app/ui/widget/RollBMFontView.h"
#include "app/ui/widget/TimerView.h"
#include "engine/render/Image.h"
#include "tests/app/ui/widget/WidgetTest.h"

#include <cstdint>
#include <limits>

namespace {

using testing::IsEmpty;
using testing::SizeIs;

class TextWidgetsTest : public WidgetTest, public TimerView::OnTimerListener {
protected:
    void onTimerEnd(TimerView* /*timer*/) override { ++m_timerEnds; }

    int m_timerEnds = 0;
};

TEST_F(TextWidgetsTest, ATextViewBreaksLinesAlignsAndFollowsItsState) {
    auto& text = showAs<TextView>(R"(<TextView width="200" height="150" text="a{br}{br}b" text_align="right"
        text_vertical="top" color="color:ff0000,00ff00,0000ff,ffff00" shadow="true" shadow_x_offset="2"
        shadow_y_offset="1"/>)");
    // Each {br} becomes a line break, and one more is added at the end.
    EXPECT_EQ(text.getText(), "a\n\nb\n");
    EXPECT_NEAR(text.getLabel()->getBoundingBox().maxX(), 200, 0.01f);
    EXPECT_NEAR(text.getLabel()->getBoundingBox().maxY(), 150, 0.01f);
    EXPECT_EQ(text.getLabel()->getShadow()->offset, engine::Point(1.6f, 1));

    // Setting the same text again must not ask for a new layout.
    text.setText("a{br}{br}b");
    EXPECT_TRUE(text.isMeasured());
    text.setEnabled(false);
    // Set in place, the text is taken as it stands, so {br} stays visible. The colour is the third
    // of the list, the one for a disabled view.
    text.setText("c{br}", false);
    EXPECT_EQ(text.getLabel()->getText(), "c{br}");
    EXPECT_EQ(text.getLabel()->getColor(), engine::kBlue);
}

TEST_F(TextWidgetsTest, ABackgroundGrowsAboutItsCentreWithTextChangedInPlace) {
    auto& badge = showAs<TextView>(R"(<TextView height="40" text="1" padding="0,5,0,5" color="color:1,2"
        background="color_layer:ff202020"/>)");
    // The centre is taken before the change, since the wider text moves the left edge. The new
    // width is that of the label plus 5 of padding on each side.
    const engine::Point center = centerOf(&badge);
    badge.setText("12345", false);
    EXPECT_NEAR(badge.getWidth(), badge.getLabel()->getBoundingBox().width + 10, 0.01f);
    EXPECT_EQ(badge.getHeight(), 40);
    EXPECT_LT(centerOf(&badge).distanceTo(center), 0.01f);
    EXPECT_EQ(badge.getLabel()->getColor(), engine::kWhite) << "a malformed colour leaves white";
}

TEST_F(TextWidgetsTest, AStrokeIsDrawnAroundTheLetters) {
    show(R"(<TextView width="100" height="100" text="I" font_size="80" stroke="true" stroke_size="4"
        stroke_color="ffff0000" background="color_layer:ff0000ff"/>)");
    const engine::Image frame = drawFrame();
    std::string crossed;
    // Walks along one row through the letter and notes each change of colour. Blended edge pixels
    // match none of the three colours and are skipped, so the row reads background, stroke,
    // letter, stroke, background.
    for (int x = 0; x < 100; ++x) {
        const engine::Color3B color = frame.getPixel(x, 50).rgb();
        const char letter = color == engine::kBlue    ? 'B'
                            : color == engine::kRed   ? 'R'
                            : color == engine::kWhite ? 'W'
                                                      : 0;
        if (letter && !crossed.ends_with(letter))
            crossed += letter;
    }
    EXPECT_EQ(crossed, "BRWRB");
}

TEST_F(TextWidgetsTest, ColouredTextWrapsOnlyAtAnExactWidth) {
    constexpr std::string_view kMarkup = "||ff0000||A long warning ||ffffff||that needs several lines{br}End";
    auto& loose = showAs<ColorTextView>("<ColorTextView/>");
    auto& exact = showAs<ColorTextView>(R"(<ColorTextView width="160" center_line="true"/>)");
    loose.setText(kMarkup);
    exact.setText(kMarkup);
    step(2);
    // Without a width only the {br} breaks the text.
    EXPECT_THAT(loose.getLines(), SizeIs(2));
    ASSERT_GT(exact.getLines().size(), 2u);
    // Starts at the upper edge and follows the lines down. Each must begin where the last ended
    // and leave equal margins left and right, and the last must end at 0, so the height has no gap
    // or surplus.
    float top = exact.getHeight();
    for (const auto& line : exact.getLines()) {
        const engine::Rect first = line.labels.front()->getBoundingBox();
        EXPECT_GE(first.minX(), 0);
        EXPECT_NEAR(first.minX(), 160 - line.labels.back()->getBoundingBox().maxX(), 0.01f);
        EXPECT_NEAR(first.maxY(), top, 0.01f);
        top = first.minY();
    }
    EXPECT_NEAR(top, 0, 0.01f);

    exact.setText("Short", false);
    EXPECT_THAT(exact.getLines(), SizeIs(1));
    EXPECT_TRUE(exact.isMeasured());
}

TEST_F(TextWidgetsTest, ARollingNumberEndsExactlyOnItsTargetWithinASecond) {
    auto& number = showAs<RollBMFontView>(R"(<RollBMFontView width="200"/>)");
    // The first number appears at once and silently; a later one rolls there with a single sound.
    number.setNumber(100);
    EXPECT_EQ(number.getText(), "100");
    EXPECT_THAT(sounds(), IsEmpty());

    number.setNumber(40);
    EXPECT_THAT(sounds(), SizeIs(1));
    stepSeconds(0.5f);
    EXPECT_NEAR(static_cast<double>(number.getNumber()), 70, 8);
    stepSeconds(0.54f);
    EXPECT_EQ(number.getText(), "40");
    EXPECT_GT(number.getLabel()->getContentSize().width, 0);

    // The largest 64-bit number has no exact floating-point form, so the roll can only end on it
    // if the target itself is set at the end.
    number.rollNumber(0, std::numeric_limits<std::uint64_t>::max());
    stepSeconds(1.04f);
    EXPECT_EQ(number.getText(), "18446744073709551615");
}

TEST_F(TextWidgetsTest, ARollNeverOvershootsOrKeepsAStaleTarget) {
    auto& number = showAs<RollBMFontView>("<RollBMFontView/>");
    // The numbers are unsigned: one step below 0 would wrap round to a huge value. The uneven
    // steps end with a long one to provoke that.
    number.rollNumber(5, 0);
    for (const float dt : {0.01f, 0.01f, 0.01f, 0.9f})
        number.doUpdate(dt);
    EXPECT_EQ(number.getText(), "0");

    number.setNumber(1000);
    // The roll to 1000 has not moved yet, so the new target equals the number shown. It must still
    // replace the old target.
    number.setNumber(0);
    stepSeconds(1.1f);
    EXPECT_EQ(number.getText(), "0");
}

TEST_F(TextWidgetsTest, ATimerCountsDownAndReportsOnce) {
    auto& timer = showAs<TimerView>(R"(<TimerView width="200"/>)");
    timer.setOnTimerListener(this);
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. Two updates make 0.8 s and change nothing;
    // the third makes 1.2 s and takes one second off.
    timer.setLastTime(3725);
    timer.doUpdate(0.4f);
    timer.doUpdate(0.4f);
    EXPECT_EQ(timer.getLabel()->getText(), "01:02:05");
    timer.doUpdate(0.4f);
    EXPECT_EQ(timer.getLabel()->getText(), "01:02:04");

    // A new time starts a fresh second. With the 0.2 s left from before, 1.9 s would already be
    // enough to end it.
    timer.setLastTime(2);
    stepSeconds(1.9f);
    EXPECT_EQ(m_timerEnds, 0);
    stepSeconds(2);
    EXPECT_EQ(timer.getLabel()->getText(), "00:00:00");
    EXPECT_EQ(m_timerEnds, 1);

    // A time already past counts as ended and is reported once, not on both steps.
    timer.setLastTime(-5);
    step(2);
    EXPECT_EQ(m_timerEnds, 2);
}

} // namespace
