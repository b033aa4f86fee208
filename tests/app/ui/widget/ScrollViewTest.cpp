/*
 * Scrolls one blue block inside a 300 by 300 view and checks the content's box, the clip and the
 * thumb of the scroll bar. showContent builds the layout and sets the two pointers that the
 * helpers and tests rely on. A vertical position runs from 300, the view's height, at the start of
 * the content to the content's own length at its end.
 */
#include "app/ui/widget/ScrollView.h"
#include "tests/app/ui/widget/WidgetTest.h"

#include <fmt/core.h>

namespace {

class ScrollViewTest : public WidgetTest {
protected:
    void showContent(int width, int height, std::string_view direction = "vertical") {
        const Views views = show(fmt::format(R"(<FrameLayout><TextView id="4" margin_left="500"/>
            <ScrollView id="1" width="300" height="300" direction="{}" scroll_bar="9patch:qmgui/theme/scroll_bar.png">
              <LinearLayout id="2"><View id="3" width="{}" height="{}" background="color_layer:ff0000ff"/></LinearLayout>
            </ScrollView></FrameLayout>)",
                                             direction, width, height));
        m_view = views.get<ScrollView>(1);
        m_content = view(2);
    }

    void waitForRest() {
        waitUntil([this] { return !m_view->getScroller().isRunning(); });
    }

    // In the bar's own space.
    engine::Point thumbCorner() const {
        return m_view->getScrollBar()->getNode()->getChildren().front()->getPosition();
    }

    ScrollView* m_view = nullptr;
    View* m_content = nullptr;
};

TEST_F(ScrollViewTest, LongContentFlingsToItsEndInsideTheClip) {
    showContent(300, 800);
    // At the start the tops meet, so the lower edge of the content lies at 300 - 800 = -500.
    EXPECT_THAT(boxOf(m_content), isBox(0, -500, 300, 800));
    EXPECT_EQ(pixelAt(at(20, 295)).rgb(), engine::kBlue);
    EXPECT_NE(pixelAt(at(20, 305)).rgb(), engine::kBlue);
    EXPECT_THAT(boxOf(m_view->getScrollBar()), isBox(288, 8, 6, 284));
    // The thumb takes 3/8 of the bar, as the view does of the content. At the start it touches the
    // top, so its lower corner is at the other 5/8: 177.5 of 284.
    EXPECT_NEAR(thumbCorner().y, 284 * 5 / 8.0f, 0.01f);

    drag(at(100, 280), at(100, 20), 0.1f);
    waitForRest();
    EXPECT_THAT(boxOf(m_content), isBox(0, 0, 300, 800));
    EXPECT_EQ(thumbCorner().y, 0);
}

TEST_F(ScrollViewTest, ShortContentHasNoBarAndSpringsBack) {
    showContent(300, 200);
    EXPECT_FALSE(m_view->getScrollBar()->isVisible());
    press(at(100, 150));
    moveTo(at(100, 50), 0.2f);
    step(2);
    // The content rests at 300 - 200 = 100. The first 10 of the finger's 100 count in full, and
    // the 90 beyond the bound count half: 155.
    EXPECT_NEAR(m_content->getY(), 100 + 10 + 90 / 2, 0.01f);
    release();
    waitForRest();
    EXPECT_THAT(boxOf(m_content), isBox(0, 100, 300, 200));
}

TEST_F(ScrollViewTest, HorizontalContentFollowsTheFingerThroughALayout) {
    showContent(900, 300, "horizon");
    press(at(250, 100));
    moveTo(at(150, 100), 0.1f);
    // Causes a layout in the middle of the drag, which must not take back the 100 already
    // scrolled.
    view<TextView>(4)->setText("elsewhere");
    moveTo(at(50, 100), 0.1f);
    step(2);
    EXPECT_THAT(boxOf(m_content), isBox(-200, 0, 900, 300));
    EXPECT_NEAR(thumbCorner().x, 200 / 3.0f, 0.01f);
}

TEST_F(ScrollViewTest, ChangedContentRewindsUnlessItIsAnnounced) {
    showContent(300, 800);
    const auto resize = [this](float height) {
        view(3)->getLayoutParams().height = height;
        view(3)->requestLayout(true);
    };
    m_view->setScrollPosition(700);
    resize(1000);
    m_view->notifyContentChanged();
    // The position of 700 is kept: 700 - 1000 = -300.
    EXPECT_THAT(boxOf(m_content), isBox(0, -300, 300, 1000));

    resize(500);
    m_view->notifyContentChanged();
    waitForRest();
    // 700 now lies beyond the end, so the view springs back to the new length.
    EXPECT_EQ(m_view->getScrollPosition(), 500);

    resize(600);
    step(2);
    // Without the notice the new size sends the view back to the start, 300.
    EXPECT_EQ(m_view->getScrollPosition(), 300);
}

TEST_F(ScrollViewTest, AnEmptyOneIsReportedAndStaysEmpty) {
    // Must come before the layout is loaded, as the error is expected from there on.
    expectError("exactly one child");
    show(R"(<ScrollView width="300" height="300"/>)");
    drag(at(100, 200), at(100, 50));
}

} // namespace
