/*
 * Runs the scrollers without any view: the tests feed in steps and time by hand and read position,
 * speed and page. swipe imitates a finger and ends in a fling, and runToRest then ticks until the
 * scroller stops. A panel's position lies between the view's length and the content's, 300 to 800
 * by default, while a pager's is minus the page width times the page.
 */
#include "app/ui/widget/PagerScroller.h"
#include "app/ui/widget/PanelScroller.h"
#include "tests/app/ui/widget/WidgetTest.h"

#include <algorithm>

namespace {

using ScrollerTest = WidgetTest;

constexpr float kTick = 0.04f;

// Spreads the steps over the time, rests, and lets go.
void swipe(Scroller& scroller, const std::vector<float>& steps, float seconds, int restingTicks = 0) {
    scroller.stop();
    for (const float step : steps) {
        // Time passes before the step, so even a single step has a duration to be measured
        // against.
        scroller.doUpdate(seconds / static_cast<float>(steps.size()));
        scroller.scroll(step);
    }
    for (int i = 0; i < restingTicks; ++i)
        scroller.doUpdate(kTick);
    scroller.resume();
    scroller.fling();
}

// The furthest position on the way.
float runToRest(Scroller& scroller) {
    float furthest = scroller.getPosition();
    // The limit, 500 * 0.04 = 20 seconds, turns a scroller that never rests into a failure instead
    // of an endless loop.
    for (int i = 0; i < 500 && scroller.isRunning(); ++i) {
        scroller.doUpdate(kTick);
        furthest = std::max(furthest, scroller.getPosition());
    }
    EXPECT_FALSE(scroller.isRunning());
    return furthest;
}

PanelScroller panelAt(float position, float contentLength = 800) {
    PanelScroller panel;
    panel.setBounds(300, contentLength);
    panel.setPosition(position);
    return panel;
}

TEST_F(ScrollerTest, TheFlingComesFromTheLastFiveStepsAndTheWholeTime) {
    const struct {
        const char* name;
        std::vector<float> steps;
        float seconds;
        int restingTicks;
        float velocity;
    } cases[] = {
        {"long drag", {-90, 70, 20, 20, 20, 20, 20}, 0.5f, 0, 140},
        {"rested", {20, 20}, 0.1f, 20, 0},
        {"too short", {0.8f}, 0.1f, 0, 0},
        {"raised to the minimum", {-1.5f}, 0.1f, 0, -80},
        {"too quick", {50}, 0.02f, 0, 0},
    };
    for (const auto& drag : cases) {
        PanelScroller panel = panelAt(500);
        swipe(panel, drag.steps, drag.seconds, drag.restingTicks);
        EXPECT_NEAR(panel.getVelocity(), drag.velocity, 0.01f) << drag.name;
    }
}

TEST_F(ScrollerTest, APanelResistsBeyondItsBoundsAndSpringsBack) {
    PanelScroller panel = panelAt(300);
    swipe(panel, {-10, -10, -10, -10}, 0.1f);
    // The first step starts at the bound and counts in full, the other three count half: 290, 285,
    // 280, 275.
    EXPECT_EQ(panel.getPosition(), 275);
    runToRest(panel);
    EXPECT_EQ(panel.getPosition(), 300);

    panel.fling(2000);
    // With bounce the fling overshoots the end at 800 before it comes back to it.
    EXPECT_GT(runToRest(panel), 820);
    EXPECT_EQ(panel.getPosition(), 800);
}

TEST_F(ScrollerTest, ARigidOrShortPanelStaysInItsBounds) {
    PanelScroller rigid = panelAt(305);
    rigid.setBounce(false);
    rigid.scroll(-10);
    // The step would end at 295, below the bound of 300, and is refused as a whole rather than cut
    // to fit.
    EXPECT_EQ(rigid.getPosition(), 305);
    rigid.fling(2000);
    EXPECT_EQ(runToRest(rigid), 800);

    // Content of 200 in a view of 300 has no way to go, so both bounds meet at 300.
    PanelScroller tooShort = panelAt(300, 200);
    swipe(tooShort, {40, 40}, 0.1f);
    EXPECT_EQ(tooShort.getPosition(), 300);
    EXPECT_FALSE(tooShort.isRunning());
}

TEST_F(ScrollerTest, APagerEndsExactlyOnAPage) {
    const struct {
        const char* name;
        std::vector<float> steps;
        float seconds;
        int restingTicks;
        float speed;
        int page;
    } cases[] = {
        {"brisk", {25, 25}, 0.07f, 0, 1180, 1},
        {"slow", {10, 10}, 0.14f, 0, 100, 2},
        {"violent", {-30, -150}, 0.042f, 0, 1900, 3},
        {"rested past the middle", {-50, -200}, 0.1f, 20, 0, 3},
    };
    for (const auto& drag : cases) {
        SCOPED_TRACE(drag.name);
        PagerScroller pager;
        pager.setPageCount(5);
        pager.setPageWidth(400);
        pager.setPageIndex(2);
        swipe(pager, drag.steps, drag.seconds, drag.restingTicks);
        EXPECT_NEAR(std::abs(pager.getVelocity()), drag.speed, 0.1f);
        runToRest(pager);
        EXPECT_EQ(pager.getPageIndex(), drag.page);
        EXPECT_EQ(pager.getPosition(), -400.0f * static_cast<float>(drag.page));
    }
}

TEST_F(ScrollerTest, APagerTurnsANarrowPageInOneLongTickAndNeverLeavesItsPages) {
    PagerScroller pager;
    pager.setPageCount(2);
    pager.setPageWidth(100);
    pager.scrollToPre();
    // Two pages end at index 1, so this is ignored, as is the turn back from the first page.
    pager.setPageIndex(2);
    EXPECT_FALSE(pager.isRunning());
    EXPECT_EQ(pager.getPageIndex(), 0);

    pager.scrollToNext();
    // One tick of 0.1 seconds covers the whole page and must stop exactly at its edge, not beyond
    // it.
    pager.doUpdate(0.1f);
    EXPECT_EQ(pager.getPosition(), -100);
    pager.scrollToNext();
    EXPECT_FALSE(pager.isRunning());
}

} // namespace
