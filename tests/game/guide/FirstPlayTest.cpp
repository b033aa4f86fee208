/*
 * Feeds the first-play window a handwritten row and taps through it, checking which texts and how
 * many spark hosts each page shows and when the window closes.
 */
#include "game/guide/FirstPlay.h"
#include "app/ui/base/ViewGroup.h"
#include "app/ui/widget/NodeHostView.h"
#include "data/records/GuideRecords.h"
#include "tests/support/GameTest.h"

namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

// Counts the view itself and everything below it; a null view gives 0.
int countSparkHosts(const View* view) {
    int count = dynamic_cast<const NodeHostView*>(view) != nullptr;
    if (const auto* group = dynamic_cast<const ViewGroup*>(view)) {
        for (const View* child : group->getChildren()) {
            count += countSparkHosts(child);
        }
    }
    return count;
}

using FirstPlayTest = GameTest;

TEST_F(FirstPlayTest, TipsTurnAPageATapAndShowTheirSpriteBesideTheFirstOnly) {
    launch();
    CDatasetCfg_firstplayData row;
    // {next} parts pages, a semicolon parts the tips of one page, and |= parts a tip's fields. The
    // empty page between the doubled {next} is skipped, and the last tip has two numbers where a
    // box takes four.
    row.promptPages = "{300,200,360,120}|=center|=First page|=1{next}{next}"
                      "{300,200,360,120}|=center|=Second page|=3;{300,400,360,120}|=full|=And more|=9{next}"
                      "{1,2}|=center|=Wrong fields|=1{next}";
    row.geniusPages = "1|={100,300}|=left";
    auto* tips = ModuleBase::open<FirstPlay>(MODULE_FIRSTPLAY);
    ASSERT_NE(tips, nullptr);
    tips->showStep(row);
    settle();
    const auto shown = [&] { return texts(window(MODULE_FIRSTPLAY)); };
    EXPECT_THAT(shown(), Contains("First page"));
    EXPECT_EQ(countSparkHosts(window(MODULE_FIRSTPLAY).root()), 1);
    screenshot("firstplay_pages");

    tapAt({900, 600});
    EXPECT_THAT(shown(), Contains("Second page"));
    EXPECT_THAT(shown(), Contains("And more"));
    EXPECT_EQ(countSparkHosts(window(MODULE_FIRSTPLAY).root()), 0);
    tapAt({900, 600});
    // The malformed tip leaves its page blank, yet the page still takes a tap of its own before
    // the window closes.
    EXPECT_THAT(shown(), Not(Contains(HasSubstr("page"))));
    EXPECT_TRUE(isOpen(MODULE_FIRSTPLAY));
    tapAt({900, 600});
    settle();
    EXPECT_FALSE(isOpen(MODULE_FIRSTPLAY));
}

} // namespace
