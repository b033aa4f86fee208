/*
 * Scrolls lists and grids whose item views are reused, and checks which positions exist, where
 * they lie and who gets the clicks. showList and showGrid load a layout, attach a NumberAdapter
 * and set the shared pointers; setCount then changes the data, and pull or drag moves the content.
 * Calling a show helper again replaces the list, sibling and adapter that the other helpers use.
 * Rows are 50 high unless a test changes that, in a view of 280.
 */
#include "app/GameScene.h"
#include "app/ui/widget/GridView.h"
#include "app/ui/widget/VerticalList.h"
#include "tests/app/ui/widget/WidgetTest.h"

#include <fmt/core.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr float kHeight = 280;
constexpr std::string_view kCells =
    R"(column_num="3" item_width="60" item_height="50" row_inter="10" column_inter="5")";

class RecyclingViewTest : public WidgetTest,
                          public VerticalList::OnItemClickListener,
                          public GridView::OnItemClickListener,
                          public View::OnClickListener {
protected:
    void showList(int count, std::string_view attributes = "") {
        showItems<VerticalList>("VerticalList", count, attributes, 200);
    }
    void showGrid(int count, std::string_view attributes = kCells, int width = 200) {
        showItems<GridView>("GridView", count, attributes, width);
    }

    // The steps let the list take in the new data before the caller looks. It also serves to
    // rebuild the items after another adapter field has changed, by passing the same count.
    void setCount(int count) {
        m_adapter->count = count;
        m_adapter->notifyDataChanged();
        step(2);
    }

    // The finger rests before it lifts, so there is no fling.
    void pull(float up) {
        press(at(100, 140));
        moveTo(at(100, 140 - std::copysign(10.0f, up)));
        moveTo(at(100, 140 - std::copysign(10.0f, up) - up), 0.2f);
        stepSeconds(1);
        release();
        waitForRest();
    }

    void waitForRest() {
        waitUntil([this] { return !m_list->getScroller().isRunning(); });
    }

    float topOf(int position) const {
        const View* item = m_list->getItemAt(position);
        // A position without a view gives NAN, which fails any comparison, so a missing item
        // cannot pass as a well placed one.
        return item ? item->getY() + item->getHeight() : NAN;
    }

    // Uses the adapter's present item height, so after changing that the items must be rebuilt
    // before this is right.
    float bottomOf(int position) const { return topOf(position) - m_adapter->itemHeight; }

    // The items that exist show their own positions, and cover the view.
    void expectCovered(float gap = 0) const {
        for (int position = m_list->getFirstIndex(); position <= m_list->getLastIndex(); ++position)
            EXPECT_EQ(static_cast<TextView*>(m_list->getItemAt(position))->getText(), std::to_string(position));
        // The gap allows for the space that a grid leaves above a row, which may be all that shows
        // at the top edge.
        EXPECT_GE(topOf(m_list->getFirstIndex()) + gap, kHeight - 0.01f);
        EXPECT_LE(bottomOf(m_list->getLastIndex()), 0.01f);
    }

    RecyclingView* m_list = nullptr;
    TextView* m_sibling = nullptr;
    engine::RefPtr<NumberAdapter> m_adapter;
    std::vector<int> m_clicked;
    int m_buttonClicks = 0;

private:
    template <class Kind>
    void showItems(std::string_view tag, int count, std::string_view attributes, int width) {
        const Views views = show(fmt::format(R"(<FrameLayout><TextView id="2" margin_left="500"/>
            <{} id="1" width="{}" height="{}" scroll_bar="9patch:qmgui/theme/scroll_bar.png" {}/></FrameLayout>)",
                                             tag, width, kHeight, attributes));
        m_adapter = engine::makeRef<NumberAdapter>(count);
        m_sibling = views.get<TextView>(2);
        m_list = views.get<Kind>(1);
        // The click listener is set through the concrete type because lists and grids each have a
        // listener interface of their own.
        views.get<Kind>(1)->setOnItemClickListener(this);
        m_list->setAdapter(m_adapter);
        step(2);
    }

    void onItemClick(VerticalList* /*list*/, View* /*item*/, int position) override { m_clicked.push_back(position); }
    void onItemClick(GridView* /*grid*/, View* /*item*/, int position) override { m_clicked.push_back(position); }
    void onClick(View* /*view*/) override { ++m_buttonClicks; }
};

TEST_F(RecyclingViewTest, AListFlingsThroughItsRowsWithAFewViews) {
    showList(10'000);
    // 280 / 50 = 5.6, so six rows, 0 to 5, are enough to cover the view.
    EXPECT_EQ(m_list->getLastIndex(), 5);
    drag(at(100, 250), at(100, 30), 0.1f);
    const int released = m_list->getFirstIndex();
    waitForRest();
    EXPECT_GT(m_list->getFirstIndex(), released + 5);
    expectCovered();
    // Six rows are on show at rest, so at most two more views may be built however far the list
    // runs.
    EXPECT_LE(m_adapter->built, 8);
    EXPECT_THAT(m_clicked, IsEmpty());

    const int row = m_list->getFirstIndex() + 2;
    tap(m_list->getItemAt(row));
    EXPECT_THAT(m_clicked, ElementsAre(row));
}

TEST_F(RecyclingViewTest, AListBouncesAtBothEndsInsideItsClip) {
    showList(12);
    EXPECT_TRUE(m_list->getScrollBar()->isVisible());
    EXPECT_EQ(pixelAt(at(20, kHeight - 5)).rgb(), engine::kBlue);
    // Row 5 spans 250 to 300 from the top, so without the clip it would be seen here, below 280.
    EXPECT_NE(pixelAt(at(20, kHeight + 5)).rgb(), engine::kBlue);

    press(at(100, 50));
    moveTo(at(100, 200), 0.2f);
    EXPECT_LT(topOf(0), kHeight - 50);
    release();
    waitForRest();
    EXPECT_NEAR(topOf(0), kHeight, 0.01f);

    // Twelve rows are 600 long and leave 320 to scroll, so this pull runs past the end and the
    // list has to spring back.
    pull(480);
    EXPECT_NEAR(bottomOf(11), 0, 0.01f);
    pull(-480);
    EXPECT_NEAR(topOf(0), kHeight, 0.01f);
}

TEST_F(RecyclingViewTest, ATapStopsAFlingAndALayoutDoesNotDisturbOne) {
    showList(1000);
    m_list->getScroller().fling(1000);
    waitForRest();
    const auto offset = [this] {
        // Scrolled distance plus the view's height, whichever row happens to be first: with row 3
        // on top at 290 it is 290 + 150 = 440, which is 160 scrolled.
        return topOf(m_list->getFirstIndex()) + 50 * static_cast<float>(m_list->getFirstIndex());
    };
    const float distance = offset() - kHeight;

    m_list->getScroller().fling(1000);
    for (int i = 0; i < 10; ++i) {
        // A new text on the sibling causes a layout in the middle of the fling, which must still
        // cover the same distance as the undisturbed one.
        m_sibling->setText(std::to_string(i));
        step(3);
    }
    waitForRest();
    EXPECT_NEAR(offset() - kHeight, 2 * distance, 0.1f);

    m_list->getScroller().fling(1000);
    press(at(100, 100));
    const float held = offset();
    release();
    stepSeconds(1);
    EXPECT_EQ(offset(), held);
}

TEST_F(RecyclingViewTest, AShortListStandsStill) {
    showList(3);
    drag(at(100, 100), at(100, 20));
    // Three rows are 150 long and fit in the view, so there is nothing to scroll.
    EXPECT_EQ(topOf(0), kHeight);
    EXPECT_FALSE(m_list->getScrollBar()->isVisible());

    setCount(0);
    // An empty list does not take the touch, and so leaves it to others.
    EXPECT_FALSE(m_list->dispatchTouchEvent({10, 10, TouchEvent::TouchMotion::Down}));
}

TEST_F(RecyclingViewTest, ADragThatStartsOnAButtonScrollsInsteadOfClicking) {
    showList(50);
    m_adapter->itemListener = this;
    // Items receive the listener when they are built, so the list is refreshed after it has been
    // set.
    setCount(50);
    // Lands on the button in row 1, which counts as a button click and not as an item click.
    tapAt(at(100, 75));
    drag(at(100, 200), at(100, 40));
    EXPECT_EQ(m_buttonClicks, 1);
    EXPECT_THAT(m_clicked, IsEmpty());
    EXPECT_GT(m_list->getFirstIndex(), 0);
}

TEST_F(RecyclingViewTest, ADataChangeKeepsTheOffsetAsFarAsItCan) {
    showList(50);
    pull(510);
    // Row 10 begins at 500, just before the pulled distance.
    ASSERT_EQ(m_list->getFirstIndex(), 10);
    const float top = topOf(10);
    setCount(60);
    EXPECT_NEAR(topOf(10), top, 0.01f);

    // Twelve rows allow an offset of only 600 - 280 = 320, so the old one is cut back until the
    // last row meets the bottom edge.
    setCount(12);
    EXPECT_EQ(m_list->getLastIndex(), 11);
    expectCovered();

    m_adapter->itemHeight = 30;
    // At a height of 30 the rows are 360 long, which still covers the view but leaves only 80 to
    // scroll.
    setCount(12);
    expectCovered();

    setCount(3);
    EXPECT_EQ(topOf(0), kHeight);
}

TEST_F(RecyclingViewTest, AJumpNearTheEndOfAListThatWasEmptyStillFillsTheView) {
    showList(0);
    // The jump is asked for while there are no items and has to wait for them. Row 19 at the top
    // would leave 230 empty below it, so the list stops with that row at the bottom instead.
    m_list->setJumpIndex(19);
    setCount(20);
    EXPECT_NEAR(bottomOf(19), 0, 0.01f);
    expectCovered();
}

TEST_F(RecyclingViewTest, AStackBottomListFollowsNewItemsOnlyFromItsEnd) {
    showList(0, R"(stack_bottom="true")");
    setCount(2);
    // Two rows do not fill the view, and here they rest on its bottom edge instead of hanging from
    // the top.
    EXPECT_EQ(bottomOf(1), 0);
    setCount(30);
    pull(60);
    setCount(31);
    EXPECT_NEAR(bottomOf(30), 0, 0.01f);

    // Takes the list away from its end, so that the next new item must not move what is being
    // read.
    pull(-220);
    const float top = topOf(24);
    setCount(32);
    EXPECT_NEAR(topOf(24), top, 0.01f);

    setCount(10);
    EXPECT_NEAR(bottomOf(9), 0, 0.01f);
    expectCovered();
}

TEST_F(RecyclingViewTest, DataMayChangeUnderAHeldFinger) {
    showList(50);
    press(at(100, 125));
    setCount(51);
    EXPECT_EQ(m_list->getItemAt(2)->getState(), DrawableState::Pressed);
    release();
    EXPECT_THAT(m_clicked, ElementsAre(2));

    // Neither an item nor a button in one is clicked once its view has been destroyed.
    for (View::OnClickListener* listener : {static_cast<View::OnClickListener*>(this), {}, {}}) {
        press(at(100, 125));
        const int built = m_adapter->built;
        m_adapter->itemListener = listener;
        m_adapter->notifyDataClean();
        step(2);
        // Unlike notifyDataChanged, a clean notice discards the views, so all six visible rows are
        // built again.
        EXPECT_EQ(m_adapter->built, built + 6);
        moveTo(at(101, 125));
        release();
    }
    EXPECT_THAT(m_clicked, ElementsAre(2));
    EXPECT_EQ(m_buttonClicks, 0);

    // The adapter fails the test if it is asked for a position that it has lost.
    press(at(100, 250));
    // The list is not told of the loss. Seven rows are 350 long and leave 70 to scroll, while the
    // finger travels 240.
    m_adapter->count = 7;
    moveTo(at(100, 10), 0.2f);
    release();
    waitForRest();
    expectCovered();
}

TEST_F(RecyclingViewTest, AReplacedAdapterStillRefreshesTheListAndOutlivesIt) {
    showList(5);
    const auto current = engine::makeRef<NumberAdapter>(1);
    m_list->setAdapter(current);
    step(2);
    current->count = 3;
    // The notice comes from the old adapter, but the count is read from the current one: three
    // items, the last being 2.
    setCount(5);
    EXPECT_EQ(m_list->getLastIndex(), 2);

    scene().removeObject(m_list);
    // The old adapter sends its notice after the list has left the scene. Only m_adapter may be
    // used from here on, not m_list.
    setCount(6);
}

TEST_F(RecyclingViewTest, AGridScrollsByWholeRows) {
    showGrid(40);
    // Item 5 is in column 2 of row 1: 2 * (60 + 5) = 130 across, and two rows of 10 + 50 below the
    // top.
    EXPECT_THAT(boxOf(m_list->getItemAt(5)), isBox(130, kHeight - 120, 60, 50));
    pull(500);
    // Forty items make 14 rows of 60, or 840, which leaves 560 to scroll: more than one pull
    // covers.
    pull(500);
    EXPECT_THAT(boxOf(m_list->getItemAt(39)), isBox(0, 0, 60, 50));
    pull(-200);
    EXPECT_EQ(m_list->getFirstIndex() % 3, 0);
    expectCovered(10);
    EXPECT_LE(m_adapter->built, 21);
    tap(m_list->getItemAt(22));
    EXPECT_THAT(m_clicked, ElementsAre(22));

    m_list->setJumpIndex(7);
    setCount(40);
    // Item 7 is in the row of items 6 to 8, and a grid's first index is the start of a row.
    EXPECT_EQ(m_list->getFirstIndex(), 6);

    const float top = topOf(6);
    m_list->setScrollLocked(true);
    pull(200);
    m_list->setScrollLocked(false);
    // Steps after unlocking would bring out a movement that had only been held back.
    step(4);
    EXPECT_EQ(topOf(6), top);

    setCount(4);
    EXPECT_EQ(topOf(0), kHeight - 10);
}

TEST_F(RecyclingViewTest, AGridThatStartsEmptyFindsItsColumns) {
    const struct {
        const char* attributes;
        int width;
        int columns;
    } cases[] = {
        {R"(column_num="auto" item_width="100" column_inter="10")", 450, 4},
        {R"(column_num="auto" item_width="100" column_inter="10")", 440, 3},
        {R"(item_width="100")", 50, 1},
        {R"(column_num="0")", 200, 1},
    };
    for (const auto& sample : cases) {
        SCOPED_TRACE(sample.width);
        showGrid(0, sample.attributes, sample.width);
        setCount(1);
        EXPECT_GT(m_list->getItemAt(0)->getHeight(), 0);
        setCount(9);
        // The last item of the first row touches the top and the one after it lies lower, which
        // pins the number of columns from both sides.
        EXPECT_EQ(topOf(sample.columns - 1), kHeight);
        EXPECT_LT(topOf(sample.columns), kHeight);
    }
}

} // namespace
