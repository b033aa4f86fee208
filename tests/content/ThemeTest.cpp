/*
 * Renders the shared interface styles, dialogs and toasts, takes screenshots of them, and checks
 * by pixel colour, sound and dialog state that they react as they should. One test builds its
 * window from the layout text below; the others open the game's own dialogs over the scene. The
 * whole set runs once for each screen size listed at the end.
 */
#include "app/GameScene.h"
#include "app/Toast.h"
#include "app/ui/base/View.h"
#include "game/common/DialogCommon.h"
#include "game/common/LoadingDialog.h"
#include "game/common/NumberDialog.h"
#include "tests/support/GameTest.h"

#include <fmt/format.h>

namespace {

// The values must match the id attributes in the layout below: kSell is 4 there and kLocked 5. A
// view moved or renumbered in one place needs the same change in the other.
enum ViewId { kClose = 1, kFirstTab, kSecondTab, kSell, kLocked, kChosenRow, kCheckbox };

// Margins with four numbers run top, right, bottom, left: "10,0,0,78" sets a text 78 from the
// left, clear of the icon that ends at 10 + 56 = 66. The sizes depend on each other: three tabs of
// 134 with two gaps of 6 make 414, the width of the panel, and the panel's 150 + 290 make 440, the
// height of the inset. In a coloured text, the six digits between double bars set the colour of
// what follows.
constexpr std::string_view kShowcase = R"(
<GravityLayout style="screen">
  <View width="match_parent" height="match_parent" background="image:map/1/far.png"/>
  <View width="match_parent" height="match_parent" background="image:map/1/ground.png"/>
  <GravityLayout style="window">
    <Stub layout="layout/stub/window_frame.xml"/>
    <GravityLayout style="content">
      <LinearLayout style="inset" width="400" height="440" gravity="left_top">
        <TextView style="heading" width="match_parent" height="48" text="Aldric the Bold"/>
        <View style="divider"/>
        <GravityLayout id="6" style="row" margin="6,10,0,10">
          <View width="56" height="56" gravity="left_center" margin_left="10" background="image:icon/head/elder.png"/>
          <TextView style="body" gravity="left_top" margin="10,0,0,78" text="The elder's errand"/>
          <TextView style="dim" gravity="left_bottom" margin="0,0,10,78" text="Goblins slain: 3 of 8"/>
          <TextView style="small_primary" gravity="right_center" margin_right="12" text="Go"/>
        </GravityLayout>
        <GravityLayout style="row" margin="6,10,0,10">
          <View id="7" style="checkbox" gravity="left_center" margin_left="14"/>
          <TextView style="accent" gravity="left_center" margin_left="78" text="Health"/>
          <TextView style="value" gravity="right_center" margin_right="16" text="12,480"/>
          <View style="red_dot"/>
        </GravityLayout>
        <HorizontalProgress style="progress" width="match_parent" margin="16,14,0,14" progress="0.7"/>
        <HorizontalProgress style="progress_red" width="match_parent" margin="8,14,0,14" progress="0.4"/>
        <EditTextView style="input" width="match_parent" margin="16,14,0,14" placeholder="Search"/>
        <ColorTextView style="rich" width="372" margin="12,0,0,14"
            text="||efe6d2||Sells for ||f0c873||1,200 gold ||efe6d2||at any merchant in town."/>
        <BMFontView font_file="font/gold.fnt" text="Power 18,420" margin_left="14"/>
      </LinearLayout>
      <LinearLayout orientation="horizontal" gravity="right_top">
        <TextView id="2" style="tab" width="134" text="All"/>
        <TextView id="3" style="tab" width="134" text="Gear" margin_left="6"/>
        <TextView style="tab" width="134" text="Items" margin_left="6"/>
      </LinearLayout>
      <LinearLayout orientation="horizontal" gravity="right_top" margin_top="58">
        <GravityLayout style="slot" background="mirror_image:qmgui/mirror/04.png">
          <View width="76" height="76" background="image:qmgui/icon/big_gold_icon.png"/>
          <TextView style="count" text="24"/>
        </GravityLayout>
        <ImageView style="slot" margin_left="8" background="mirror_image:qmgui/mirror/03.png"
            image="image:qmgui/icon/big_diamond_icon.png"/>
        <ImageView style="slot" margin_left="8" background="mirror_image:qmgui/mirror/02.png"
            image="image:qmgui/icon/big_exp_icon.png"/>
        <GravityLayout style="slot" margin_left="8"><View style="selection"/></GravityLayout>
        <ImageView style="slot" margin_left="8" padding="14,14,14,14" image="image:qmgui/icon/icon_lock.png"/>
      </LinearLayout>
      <GravityLayout style="panel" width="414" height="290" gravity="right_top" margin_top="150">
        <Stub layout="layout/stub/empty_list.xml"/>
        <View style="previous" gravity="left_center" margin_left="12"/>
        <View style="next" gravity="right_center" margin_right="12"/>
        <View style="help" gravity="right_top" margin="12,12,0,0"/>
      </GravityLayout>
      <LinearLayout orientation="horizontal" gravity="left_bottom">
        <TextView style="secondary" width="128" text="Pets"/>
        <TextView style="positive" width="128" text="Accept" margin_left="8"/>
        <TextView id="5" style="danger" width="128" text="Discard" margin_left="8" enable="false"/>
        <View style="gold" margin="8,6,0,20"/>
        <TextView style="body" height="48" text="128,450"/>
      </LinearLayout>
      <TextView id="4" style="primary" gravity="right_bottom" text="Bulk sell"/>
    </GravityLayout>
    <TextView style="title" text="Backpack"/>
    <View id="1" style="close"/>
  </GravityLayout>
</GravityLayout>)";

class ThemeTest : public GameTest, public testing::WithParamInterface<LaunchOptions> {
protected:
    void SetUp() override { launch(GetParam()); }
    // The height in the name keeps the pictures of the two screen sizes apart, as in
    // theme_window_1080.
    void shoot(std::string_view name) { screenshot(fmt::format("theme_{}_{}", name, GetParam().height)); }

    // Samples a point 0.42 of the width left of the centre, which is inside the view but near its
    // edge, away from a centred label. For a tab 134 wide that is about 11 from its left edge.
    // Gold means that red exceeds blue by more than 80, so white and grey do not count.
    bool isGold(int id) {
        const engine::Point edge = centerOf(view(id)) - engine::Point(view(id)->getWidth() * 0.42f, 0);
        const engine::Color4B color = pixelAt(edge);
        return color.r > color.b + 80;
    }
};

TEST_P(ThemeTest, AWindowOfStylesShowsItsStatesAndAnswersTaps) {
    const Views views = show(kShowcase);
    // Selection is set directly and not by tapping, so it must leave no sound in the list checked
    // at the end.
    for (const int id : {kFirstTab, kChosenRow, kCheckbox})
        views.setSelected(id, true);
    shoot("window");
    EXPECT_TRUE(isGold(kFirstTab));
    EXPECT_FALSE(isGold(kSecondTab));
    // This button is disabled in the layout by enable="false".
    EXPECT_FALSE(isGold(kLocked));

    for (const int id : {kSell, kClose}) {
        // The handlers are empty because the sound is what counts. The list must match exactly and
        // in the order of the taps: the common click for the sell button, a sound of its own for
        // the close button.
        views.onTap(id, [] {});
        tap(id);
    }
    EXPECT_THAT(sounds(), testing::ElementsAre("sound/effect/click.ogg", "sound/effect/close.ogg"));
}

TEST_P(ThemeTest, TheSharedOverlaysFitTheirTexts) {
    // The long message with its colour changes has to wrap within the dialog; the screenshot shows
    // whether it fits.
    DialogCommon* question = DialogCommon::createLeftRightDialog(
        &scene(), "Leave the stage?",
        "||efe6d2||You will lose ||f0c873||3 items ||efe6d2||that still lie on the ground, and the stamina you spent.",
        "Stay", "Leave");
    question->setDisplayDismiss(true);
    question->setTimer(90);
    question->show();
    shoot("question");
    tapText("Stay");

    NumberDialog* picker = NumberDialog::create(&scene());
    picker->setTitle("How many?");
    picker->setNumberSection(1, 99);
    picker->show();
    shoot("number");
    tapText("Cancel");
    // Closing takes some time, so the check waits for it. It covers the question as well, which
    // was answered without a wait.
    settle();
    EXPECT_FALSE(hasDialog());

    // Shown after the check for open dialogs, as it stays open until the test ends. The two toasts
    // follow at once, so one picture holds both, a plain and a coloured one.
    LoadingDialogManager::getInstance()->showDialog();
    Toast::make("The market opens at noon.");
    Toast::make("||efe6d2||You gained ||7fd98a||Minor Potion x3");
    // Gives the toasts time to appear before the picture is taken.
    stepSeconds(1);
    shoot("toasts");
}

// The left answer becomes gold through an explicit call, while the other dialog puts its right
// answer forward by itself. In both rounds the opposite button must not be gold.
TEST_P(ThemeTest, AQuestionPutsForwardOneAnswerInGold) {
    for (const bool left : {true, false}) {
        DialogCommon* question = left ? DialogCommon::createLeftRightDialog(&scene(), "Leave?", "Cancel", "Confirm")
                                      : DialogCommon::createRightGreenDialog(&scene(), "Sell?", "Cancel", "Sell");
        if (left) {
            question->highlightLeftButton();
        }
        question->show();
        settle();
        shoot(left ? "question_left" : "question_right");
        EXPECT_EQ(isGold(DialogCommon::kLeftButton), left);
        EXPECT_EQ(isGold(DialogCommon::kRightButton), !left);
        // The dialog must be gone before the next round, because both dialogs use the same button
        // ids.
        tapText("Cancel");
        settle();
    }
}

// The first entry takes the default launch options; the second changes the size alone.
INSTANTIATE_TEST_SUITE_P(Screens, ThemeTest,
                         testing::Values(LaunchOptions{}, LaunchOptions{.width = 1920, .height = 1080}));

} // namespace
