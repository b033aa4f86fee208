/*
 * Puts small layouts with known mistakes on the screen and checks that the screen checks name
 * those mistakes and nothing else. faultsOf launches the game, shows a layout and returns the
 * messages of findScreenFaults; tests that need a dialog, tap handlers or coloured texts do these
 * steps themselves and call faults or findFaintTexts. Messages are compared by part and in order,
 * so a message too many fails a test just as a missing one does.
 */
#include "tests/support/ScreenCheck.h"
#include "app/Dialog.h"
#include "app/ui/base/View.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/common/DialogCommon.h"
#include "tests/support/Contrast.h"
#include "tests/support/GameTest.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class ScreenCheckTest : public GameTest {
protected:
    // Draws a frame before checking, so that a layout or handler added just before is part of what
    // is examined. It can be called repeatedly in one test, and reports on everything then in the
    // running scene.
    std::vector<std::string> faults() {
        drawFrame();
        engine::Director& director = engine::Director::instance();
        return findScreenFaults(*director.getRunningScene(), director.getWindowSize());
    }

    // Starts with a fresh launch, so the layout is judged without anything left over from an
    // earlier one. Tests that need something set up between launching and checking call faults
    // directly.
    std::vector<std::string> faultsOf(std::string_view layout) {
        launch(kDesignScreen);
        show(layout);
        return faults();
    }
};

TEST_F(ScreenCheckTest, TextsSideBySideOnAPanelAreRead) {
    EXPECT_THAT(faultsOf(R"(<GravityLayout width="400" height="200" background="color_layer:ff202020">
                              <TextView text="Health" gravity="left_top"/>
                              <TextView text="7895" gravity="right_top"/>
                              <TextView text="Attack" gravity="left_top" margin_top="40"/></GravityLayout>)"),
                IsEmpty());
}

TEST_F(ScreenCheckTest, TextsDrawnIntoEachOtherAreNamed) {
    // The second text begins 30 from the left, before the seven digits of the first have ended.
    // The pair gives one message that names both texts, not one for each.
    EXPECT_THAT(faultsOf(R"(<GravityLayout width="400" height="200">
                              <TextView text="5000000" gravity="left_top"/>
                              <TextView text="Lv 50" gravity="left_top" margin_left="30"/></GravityLayout>)"),
                ElementsAre(HasSubstr("\"5000000\" and \"Lv 50\" are drawn into each other")));
}

TEST_F(ScreenCheckTest, ATextCutByItsPanelOrTheScreenIsNamed) {
    // The panel shows 30 of the 48 that the two lines need. The first line, 24 high, fits, and
    // only 6 of the second are left. The other text begins 20 beyond the left edge of the screen,
    // so it is the screen and not a panel that cuts it.
    EXPECT_THAT(faultsOf(R"(<GravityLayout width="match_parent" height="match_parent">
                              <ScrollView width="300" height="30" gravity="center">
                                <LinearLayout width="match_parent">
                                  <TextView text="Heavy enough to settle any" font_size="24" height="24"/>
                                  <TextView text="argument." font_size="24" height="24"/>
                                </LinearLayout>
                              </ScrollView>
                              <TextView text="Corwin" gravity="left_center" margin_left="-20"/></GravityLayout>)"),
                ElementsAre(HasSubstr("\"argument.\" is cut by its panel"),
                            HasSubstr("\"Corwin\" is cut by the edge of the screen")));
}

struct Burial {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* layout;
    // Parts of the expected messages, in the order in which they are found. Empty where the layout
    // must pass.
    std::vector<const char*> faults;
};

class BuriedTextTest : public ScreenCheckTest, public testing::WithParamInterface<Burial> {};

// What is laid over a text in its own window hides it, whatever it is, unless it lets the letters show through.
TEST_P(BuriedTextTest, IsNamedWhereItCannotBeRead) {
    const std::vector<std::string> found = faultsOf(GetParam().layout);
    // Stops the test on a wrong count, since the loop below uses the same index for both lists.
    ASSERT_EQ(found.size(), GetParam().faults.size()) << testing::PrintToString(found);
    for (std::size_t i = 0; i < found.size(); ++i)
        EXPECT_THAT(found[i], HasSubstr(GetParam().faults[i]));
}

// A text that is covered whole "lies under" its cover, while one covered in part "is cut by" it.
// The cover is named by its id if it has one, and otherwise only as a view. The strip in the third
// case reaches from 100 to 116 above the bottom of a window 200 high, so it begins at the middle
// of the centred line and hides its upper half. The last three cases must pass: a frame that lets
// the text show, a touchable list that has popped up, and a cover over the whole screen.
const Burial kBurials[] = {
    {"APictureOverTwoTextsOfItsPanel",
     R"(<GravityLayout style="panel" width="400" height="200" gravity="center">
          <TextView style="body" text="Health" gravity="left_top" margin="20,0,0,20"/>
          <TextView style="body" text="Attack" gravity="left_top" margin="60,0,0,20"/>
          <ImageView width="200" height="120" gravity="left_top" margin="10,0,0,10"
              image="image:qmgui/theme/button_gold.png" scale="both"/></GravityLayout>)",
     {"\"Health\" lies under the picture of a view", "\"Attack\" lies under the picture of a view"}},
    {"AButtonLaidExactlyOverAnother",
     R"(<GravityLayout width="400" height="200" gravity="center">
          <TextView style="primary" text="Buy" gravity="center"/>
          <TextView id="7" style="secondary" text="Sell" gravity="center"/></GravityLayout>)",
     {"\"Buy\" lies under the background of view 7"}},
    {"APanelOverHalfOfALine",
     R"(<GravityLayout width="400" height="200" gravity="center">
          <TextView style="body" text="Contacting the realm..." gravity="center"/>
          <View id="3" style="panel" width="400" height="16" gravity="center_bottom" margin_bottom="100"/></GravityLayout>)",
     {"\"Contacting the realm...\" is cut by the background of view 3"}},
    {"ASelectionFrameAroundARow",
     R"(<GravityLayout style="row" width="400" gravity="center">
          <TextView style="body" text="Upswing" gravity="left_center" margin_left="20"/>
          <View style="selection"/></GravityLayout>)",
     {}},
    {"APopUpListOverItsWindow",
     R"(<GravityLayout style="panel" width="400" height="200" gravity="center">
          <TextView style="body" text="Upswing" gravity="left_top" margin="20,0,0,20"/>
          <LinearLayout style="panel" width="200" gravity="left_top" touchable="true">
            <TextView style="tab" width="match_parent" text="Everything"/></LinearLayout></GravityLayout>)",
     {}},
    {"AWindowOverTheWholeScreen",
     R"(<GravityLayout width="match_parent" height="match_parent">
          <TextView style="body" text="Upswing" gravity="center"/>
          <View width="match_parent" height="match_parent" background="color_layer:ff151a28"/></GravityLayout>)",
     {}},
};

// The values need no prefix because there is only one set, and the name field takes the place of
// the running number in the test's name.
INSTANTIATE_TEST_SUITE_P(, BuriedTextTest, testing::ValuesIn(kBurials),
                         [](const auto& info) { return info.param.name; });

TEST_F(ScreenCheckTest, ATextCutByADialogsFrameIsNamed) {
    launch(kDesignScreen);
    DialogCommon* notice = DialogCommon::createMidlleDialog(&scene(), "The realm is resting.", "OK");
    notice->show();
    // Lets the dialog come to rest, since its box is read next and the layouts below are placed by
    // it.
    settle();
    // Half of the line lies under the dialog's lower edge.
    const float edge = dialog().root()->getNode()->getWorldBoundingBox().minY();
    show(fmt::format(R"(<GravityLayout width="match_parent" height="match_parent">
                          <TextView style="body" height="30" text="Contacting the realm..." gravity="center_bottom"
                              margin_bottom="{:.0f}"/></GravityLayout>)",
                     edge - 15));
    EXPECT_THAT(faults(),
                ElementsAre(HasSubstr("\"Contacting the realm...\" is cut by the frame of a dialog over it")));

    // Its side only hides the end of a line, as anything laid on top does.
    const float side = dialog().root()->getNode()->getWorldBoundingBox().minX();
    show(fmt::format(R"(<GravityLayout width="match_parent" height="match_parent">
                          <TextView style="body" width="200" height="30" text="Sound effects" gravity="left_center"
                              margin_left="{:.0f}"/></GravityLayout>)",
                     side - 60));
    // The first layout is still on the screen, so its message stays, and the new text must not add
    // a second one.
    EXPECT_THAT(faults(), ElementsAre(HasSubstr("\"Contacting the realm...\"")));
}

// A finger taps what the code binds, whatever the layout says of it.
TEST_F(ScreenCheckTest, ATappedViewSmallerThanAFingerIsNamed) {
    launch(kDesignScreen);
    const Views views = show(R"(<GravityLayout width="400" height="200" gravity="center">
                                  <TextView id="1" style="body" text="Details" gravity="left_top"/>
                                  <View id="2" width="120" height="30" gravity="left_bottom"
                                      background="9patch:qmgui/theme/button_slate.png"/>
                                  <TextView id="3" style="primary" text="Buy" gravity="right_bottom"/></GravityLayout>)");
    // Without handlers none of the three counts as tapped, however small it is.
    EXPECT_THAT(faults(), IsEmpty());
    // An empty handler is enough, as it is the binding that counts. View 3 is bound as well, to
    // show that a button of ordinary size passes.
    for (const int id : {1, 2, 3})
        views.onTap(id, [] {});
    EXPECT_THAT(faults(),
                ElementsAre(HasSubstr("view 1 is tapped but is"), HasSubstr("view 2 is tapped but is 120 x 30")));
}

// The colours that a layout gives, the code sets or a colour mark brings are all read off the screen, in windows and
// dialogs. A stroke sets white letters off a gold button.
TEST_F(ScreenCheckTest, AWindowTextThatStandsOutTooLittleIsNamed) {
    launch(kDesignScreen);
    const Views views = show(R"(<GravityLayout style="panel" width="600" height="300" gravity="center">
                                  <TextView style="body" text="Readable" gravity="left_top" margin="20,0,0,20"/>
                                  <TextView style="primary" text="Buy" gravity="right_top" margin="20,20,0,0"/>
                                  <TextView text="Faint" color="color:2a3248" gravity="left_center" margin_left="20"/>
                                  <TextView id="1" style="body" text="Tinted" gravity="center"/>
                                  <ColorTextView width="300" text="||202838||Marked" gravity="left_bottom"
                                      margin="0,0,20,20"/></GravityLayout>)");
    // Replaces the colour of the style, so the check has to find #303850 on the view and not in
    // the layout.
    views.setTextColor(1, engine::Color3B{0x30, 0x38, 0x50});
    // Run while the same texts are still outside a dialog, to show that the later messages come
    // from putting them into one.
    EXPECT_THAT(findFaintTexts(*this), IsEmpty()) << "the scene's own views are not a window";

    View* tree = views.root();
    // The tree is taken out of the scene before the dialog receives it, so that it does not have
    // two parents.
    tree->removeFromParent();
    auto* panel = new Dialog(&scene());
    panel->setContent(tree);
    panel->show();
    settle();
    // The three faint texts come in layout order, one for each source of a colour: the layout, the
    // code and the mark within the text. The mark itself is not part of the text that is named.
    // "Readable" and "Buy" must stay out of the list.
    EXPECT_THAT(findFaintTexts(*this),
                ElementsAre(HasSubstr("\"Faint\" in #2a3248"), HasSubstr("\"Tinted\" in #303850"),
                            HasSubstr("\"Marked\" in #202838")));
}

} // namespace
