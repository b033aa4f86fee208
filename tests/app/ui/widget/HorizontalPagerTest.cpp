/*
 * Drives a pager of three pages by finger and by code, and checks where it comes to rest and what
 * it tells its listener. The fixture is itself the listener: it writes a start as "(" and an end
 * as ")" and adds up the scrolled distance, so a test can compare a whole history at once. Pages
 * are 300 wide but lie 400 apart, the width of the pager.
 */
#include "app/ui/widget/HorizontalPager.h"
#include "tests/app/ui/widget/WidgetTest.h"

namespace {

class HorizontalPagerTest : public WidgetTest, public HorizontalPager::ScrollListener {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        const Views views = show(R"(<FrameLayout><TextView id="2" margin_top="400"/>
            <HorizontalPager id="1" width="400" height="200" page_width="300" page_height="100"/></FrameLayout>)");
        m_sibling = views.get<TextView>(2);
        m_pager = views.get<HorizontalPager>(1);
        m_pager->setAdapter(m_adapter);
        m_pager->setScrollListener(this);
        step(4);
    }

    // As in a window, starting to scroll changes another view, and so causes a layout.
    void onScrollStart(HorizontalPager* /*pager*/) override { m_sibling->setText(m_events += '('); }
    void onScrollEnd(HorizontalPager* /*pager*/) override { m_events += ')'; }
    void onScrolling(HorizontalPager* /*pager*/, float delta) override { m_scrolled += delta; }

    // Gives the pager a second to settle. A resting page is centred: (400 - 300) / 2 = 50 across
    // and (200 - 100) / 2 = 50 up.
    void expectRestingOn(int page) {
        stepSeconds(1);
        ASSERT_EQ(m_pager->getPageIndex(), page);
        EXPECT_THAT(boxOf(m_pager->getChildren()[static_cast<std::size_t>(page)]), isBox(50, 50, 300, 100));
    }

    engine::RefPtr<NumberAdapter> m_adapter = engine::makeRef<NumberAdapter>(3);
    HorizontalPager* m_pager = nullptr;
    TextView* m_sibling = nullptr;
    std::string m_events;
    float m_scrolled = 0;
};

TEST_F(HorizontalPagerTest, ItSnapsToPagesInsideItsClip) {
    EXPECT_EQ(pixelAt(at(60, 100)).rgb(), engine::kBlue);
    // The second page begins at 50 + 400 = 450, so this point would show it if the pager did not
    // clip.
    EXPECT_NE(pixelAt(at(460, 100)).rgb(), engine::kBlue);

    drag(at(100, 100), at(300, 100));
    expectRestingOn(0);
    EXPECT_EQ(m_scrolled, 0);

    // Sixty in a whole second is too little and too slow to turn the page, and the way back
    // cancels the distance.
    drag(at(300, 100), at(240, 100), 1);
    expectRestingOn(0);

    drag(at(300, 100), at(200, 100), 0.1f);
    expectRestingOn(1);
    EXPECT_EQ(m_events, "()()()");
    EXPECT_NEAR(m_scrolled, -400, 0.01f);
}

TEST_F(HorizontalPagerTest, PagesAreTurnedAndJumpedToInCode) {
    m_pager->getScroller().scrollToNext();
    step(4);
    EXPECT_TRUE(m_pager->getScroller().isRunning());
    expectRestingOn(1);
    EXPECT_EQ(m_events, "()");

    // Index 3 is past the last page, so only the jump to 2 may count: 2 * -400 = -800. A jump
    // reports its distance but neither a start nor an end.
    m_pager->setPageIndex(3);
    m_pager->setPageIndex(2);
    EXPECT_NEAR(m_scrolled, -800, 0.01f);
    expectRestingOn(2);
    EXPECT_EQ(m_events, "()");
}

TEST_F(HorizontalPagerTest, ADataChangeRefreshesThePageCountEvenUnderAFinger) {
    m_pager->setPageIndex(2);
    m_adapter->count = 4;
    m_adapter->notifyDataChanged();
    expectRestingOn(2);
    m_pager->getScroller().scrollToNext();
    expectRestingOn(3);

    press(at(200, 100));
    m_adapter->count = 2;
    m_adapter->notifyDataClean();
    moveTo(at(150, 100));
    release();
    expectRestingOn(1);
    // Both kinds of notice build all pages anew: 3 at first, then 4, then 2.
    EXPECT_EQ(m_adapter->built, 3 + 4 + 2);
}

} // namespace
