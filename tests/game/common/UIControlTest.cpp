/*
 * Runs two views through a radio group in both of its modes.
 */
#include "game/common/UIControl.h"

#include "app/ui/base/View.h"
#include "tests/support/GameTest.h"

TEST_F(GameTest, ARadioGroupSinglesOutTheViewClickedLast) {
    using uimisc::UIControl;
    launch();
    const Views views = show(R"(<FrameLayout><View id="1"/><View id="2"/></FrameLayout>)");
    View* first = views.get(1);
    View* second = views.get(2);
    for (const auto mode : {UIControl::Mode::Visibility, UIControl::Mode::Selection}) {
        UIControl group(mode);
        group.bindView({first});
        group.bindView({second});
        group.clickView(first);
        group.clickView(second);
    }
    // The views keep their state from both rounds: Visibility hid the view clicked last and showed
    // the other, and Selection selected the one clicked last.
    EXPECT_TRUE(first->isVisible() && !first->isSelected());
    EXPECT_TRUE(!second->isVisible() && second->isSelected());
}
