/*
 * Exercises the modal dialogs on a running scene: the question box, the number box, the loading
 * spinner and the scope that owns timers, subscriptions and questions. The fixture is itself the
 * question box's listener and turns each callback into a word in m_answers, so a test reads there
 * which buttons reported and in what order. Time moves only when a test steps it, which lets the
 * tests look at a dialog in the middle of its dismissal or just before a time-out.
 */
#include "app/GameScene.h"
#include "app/ui/custom/BlinkBox.h"
#include "app/ui/widget/ColorTextView.h"
#include "game/common/DialogCommon.h"
#include "game/common/LoadingDialog.h"
#include "game/common/NumberDialog.h"
#include "game/common/Scope.h"
#include "tests/support/GameTest.h"

#include <gtest/gtest-spi.h>

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class DialogsTest : public GameTest, public DialogCommon::Listener {
protected:
    void SetUp() override { launch(); }

    DialogCommon* question(std::string_view message = "Sell it?") {
        // The captions are given from left to right, so "No" reports left, "Later" middle and
        // "Yes" right.
        DialogCommon* made = DialogCommon::create(&scene(), message, "No", "Later", "Yes");
        made->setListener(this);
        return made;
    }

    void onClickLeft(DialogCommon*) override { m_answers.emplace_back("left"); }
    void onClickMiddle(DialogCommon*) override { m_answers.emplace_back("middle"); }
    void onClickRight(DialogCommon*) override { m_answers.emplace_back("right"); }
    void onClickDismiss(DialogCommon*) override { m_answers.emplace_back("close"); }

    std::vector<std::string> m_answers;
};

TEST_F(DialogsTest, EachButtonDismissesAndReportsAndTheDialogCanBeShownAgain) {
    DialogCommon* box = question();
    // Shows the close button, which the last round of the loop taps.
    box->setDisplayDismiss(true);
    for (const int button : {DialogCommon::kLeftButton, DialogCommon::kMiddleButton, DialogCommon::kRightButton,
                             DialogCommon::kCloseButton}) {
        box->show();
        tap(button);
        settle();
        EXPECT_FALSE(hasDialog()) << button;
    }
    EXPECT_THAT(m_answers, ElementsAre("left", "middle", "right", "close"));

    // From here a click still reports its answer but leaves the dialog up.
    box->setDismissOnClick(false);
    box->show();
    tapText("No");
    settle();
    EXPECT_TRUE(hasDialog());
    EXPECT_EQ(m_answers.back(), "left");
}

TEST_F(DialogsTest, ShowingWorksAfterCloseAndDuringADismissal) {
    DialogCommon* box = question();
    box->show();
    box->close();
    // No frame passes between the close and this call, so showing must not depend on a step to
    // clean up first.
    box->show();
    EXPECT_TRUE(box->isShow());

    settle();
    box->dismiss();
    // A tenth of a second leaves the dismissal under way. Its end must not take away the dialog
    // shown again below.
    stepSeconds(0.1f);
    box->show();
    stepSeconds(1);
    tapText("Yes");
    // Neither close() nor dismiss() called from code counts as an answer, so only the tap is
    // recorded.
    EXPECT_THAT(m_answers, ElementsAre("right"));
}

TEST_F(DialogsTest, TheDialogShownLastTakesTheTouchesWhicheverWasMadeFirst) {
    int tapsBeneath = 0;
    const Views beneath = show(R"(<View id="1" width="match_parent" height="match_parent"/>)");
    beneath.onTap(1, [&] { ++tapsBeneath; });
    // Made before the spinner but shown after it: the order of showing decides who gets the
    // touches, not the order of creation.
    DialogCommon* box = question();
    (new LoadingDialog(&scene(), false))->show();
    box->show();

    tapText("Yes");
    EXPECT_THAT(m_answers, ElementsAre("right"));
    // The tap helper is expected to fail by itself, with a message that contains "covered",
    // because a dialog lies over the view.
    EXPECT_NONFATAL_FAILURE(tap(beneath.root()), "covered");
    tapAt({10, 10});
    EXPECT_EQ(tapsBeneath, 0);
}

TEST_F(DialogsTest, ATwoColourMessageWrapsAtTheDialogsWidth) {
    DialogCommon* box = DialogCommon::createRightGreenDialog(
        &scene(),
        "||efe6d2||Selling the ||FE6A10||Axe of the Ninth Winter||efe6d2|| also destroys its gems.{br}Sell it?", "Keep",
        "Sell");
    box->setTitle("Sell Equipment");
    box->setTimer(90);
    box->show();
    screenshot("dialog_common");

    const auto* message = view<ColorTextView>(DialogCommon::kMessage);
    // The {br} accounts for two lines, so a third proves that the text was also wrapped. The
    // assertion stops the test if the count is off.
    ASSERT_EQ(message->getLines().size(), 3);
    for (const auto& line : message->getLines()) {
        EXPECT_LE(line.size.width, message->getWidth());
    }
    // Only two captions were given, and the close button was not asked for.
    EXPECT_FALSE(isShown(DialogCommon::kMiddleButton));
    EXPECT_FALSE(isShown(DialogCommon::kCloseButton));
}

TEST_F(DialogsTest, TheGuideLeavesOnlyTheRightButton) {
    DialogCommon* box = question();
    box->show();
    box->onEventDialogPrompt();
    tapText("No");
    // The left button no longer answers once the guide has prompted.
    EXPECT_THAT(m_answers, IsEmpty());
    EXPECT_EQ(view<BlinkBox>(DialogCommon::kGuideHighlight)->getKinds(), BlinkBox::kSparks | BlinkBox::kGesture);
    tapText("Yes");
    EXPECT_THAT(m_answers, ElementsAre("right"));
}

TEST_F(DialogsTest, ANumberStaysInItsSection) {
    int confirmed = 0;
    // The section runs from 2 to 20000 and the number starts at 2, so the minus button has nowhere
    // to go.
    NumberDialog* box = askNumber({"How many?", 2, 20000, [&](int number) { confirmed = number; }});
    tap(NumberDialog::kMinus);
    EXPECT_EQ(box->getNumber(), 2);
    tap(NumberDialog::kPlus);
    EXPECT_EQ(box->getNumber(), 3);
    screenshot("dialog_number");

    // 0 is raised to the lower bound, and 10000 is cut to 9999 although the section reaches
    // further. 4294967299 is 2^32 + 3 and would come out as 3 if it were cut to 32 bits.
    for (const auto& [typed, kept] : {std::pair{"50", 50}, {"0", 2}, {"", 1}, {"10000", 9999}, {"4294967299", 9999}}) {
        type(NumberDialog::kNumber, typed);
        EXPECT_EQ(box->getNumber(), kept) << typed;
    }
    EXPECT_THAT(toasts(), ElementsAre("Please enter a whole number."));
    // Already at 9999, so the plus button changes nothing and 9999 is what gets confirmed.
    tap(NumberDialog::kPlus);
    tap(NumberDialog::kConfirm);
    settle();
    EXPECT_EQ(confirmed, 9999);
    EXPECT_FALSE(hasDialog());
}

TEST_F(DialogsTest, TheSharedSpinnerTurnsAndTimesOutFiveSecondsAfterTheLastShowing) {
    LoadingDialogManager* spinner = LoadingDialogManager::getInstance();
    // Hiding comes first on purpose: it has to work with no spinner up.
    spinner->hideDialog();
    spinner->showDialog();
    stepSeconds(0.3f);
    EXPECT_EQ(view(1)->getNode()->getRotation(), 90);
    screenshot("dialog_loading");
    stepSeconds(3);
    // Showing again restarts the five seconds: 4.9 seconds later, 8.2 after the first showing, it
    // is still up, and one second more ends it.
    spinner->showDialog();
    stepSeconds(4.9f);
    EXPECT_TRUE(spinner->isShowing());
    stepSeconds(1);
    EXPECT_FALSE(hasDialog());

    spinner->showDialog();
    // Starting another scene has to take the spinner down, or it would still block this one when
    // the other finishes.
    scene().startScene(kBlankScene);
    step();
    EXPECT_FALSE(spinner->isShowing());
    scene().finish();
    step();
    EXPECT_FALSE(hasDialog()) << "the resumed scene is not blocked";
}

TEST_F(DialogsTest, AnAutoClosingSpinnerGoesAfterASecond) {
    (new LoadingDialog(&scene(), true))->show();
    stepSeconds(0.9f);
    EXPECT_TRUE(hasDialog());
    stepSeconds(0.5f);
    EXPECT_FALSE(hasDialog());
}

TEST_F(DialogsTest, WhatAScopeStartedEndsWithIt) {
    EventSet source;
    std::vector<std::string> calls;
    // Held by pointer so that the test can end the scope while its question is still open. The
    // calls vector is declared earlier and outlives it.
    auto scope = std::make_unique<Scope>();
    scope->subscribe(&source, 1, [&] { calls.emplace_back("event"); });
    scope->every(1, [&] { calls.emplace_back("tick"); });
    scope->after(0.1f, [&] { calls.emplace_back("once"); });
    // The type set here is the tag by which getDialogByTag looks for the question later.
    scope->confirm("Really?", [&] { calls.emplace_back("yes"); })->setType(7);
    source.fireEvent(1);
    tapText("Confirm");
    stepSeconds(1);
    // The event is delivered at once, the 0.1 second timer runs out while the button is being
    // tapped, and the one-second tick comes last.
    EXPECT_THAT(calls, ElementsAre("event", "once", "yes", "tick"));
    EXPECT_EQ(scene().getDialogByTag(7), nullptr) << "an answered question is deleted";

    calls.clear();
    scope->confirm("Again?", [&] { calls.emplace_back("yes"); });
    EXPECT_THAT(texts(), Contains("Again?"));
    scope.reset();
    source.fireEvent(1);
    // Two seconds would bring two more ticks if the repeating timer had survived the scope.
    stepSeconds(2);
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_FALSE(hasDialog());
}

} // namespace
