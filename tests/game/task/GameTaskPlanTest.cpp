/*
 * Plays through the task log against the test server: story tasks, daily tasks, bounties, the
 * change of day and the first-visit tips. Tests place a hero at the portal, open the log on a
 * query and tap, then use waitForStatus to let the task reach its new state before going on.
 * Toasts and logged requests together show whether a refusal came before anything was sent.
 * Attributes such as diamonds are set before the hero enters.
 */
#include "app/ui/widget/ColorTextView.h"
#include "engine/text/Label.h"
#include "logic/logicGuide/UserGuideXml.h"
#include "logic/logicMap/LogicAutoRun.h"
#include "scene/ModuleManager.h"
#include "tests/game/task/TaskTest.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <string>

using testing::Contains;
using testing::HasSubstr;

namespace {
// kMain is one button whose effect follows the selected task: it accepts the task, walks to it or
// offers to finish it.
enum ViewId {
    kAcceptedTab = 1,
    kDailyTab = 3,
    kRewardTab = 4,
    kRows = 6,
    kMain = 9,
    kMainLabel = 10,
    kAbandon = 12,
    kRefresh = 20,
    kObjective = 21,
    kTitle = 255,
    kRewardProps = 311,
    kDailyBadge = 333,
    kNoDailyNote = 7777,
};
} // namespace

TEST_F(TaskTest, TheLogAcceptsATaskAndWalksToIt) {
    standAtPortal(heroAt(10020, 1));
    openLog(kQueryAcceptable);
    EXPECT_FALSE(isShown(kDailyTab) || isShown(kRewardTab));
    EXPECT_EQ(textOf(kTitle), "Story: Trouble on Bramble Road");
    EXPECT_THAT(textOf(kRewardProps), testing::MatchesRegex(R"(\[.+\]x1 \[.+\]x1 )"));
    screenshot("task_log");
    // Each reward reads whole: "[Minor Stamina Potion]x1", never "[Minor Stamina" over "Potion]x1".
    for (const auto& line : view<ColorTextView>(kRewardProps)->getLines()) {
        std::string text;
        for (const engine::Label* label : line.labels) {
            text += label->getText();
        }
        EXPECT_EQ(std::ranges::count(text, '['), std::ranges::count(text, ']')) << text;
    }
    tap(kMain);
    waitForStatus(10020, kTaskUnderWay);
    tap(kAcceptedTab);
    EXPECT_EQ(textOf(kObjective), "Clear Bramble Road. 0/1");
    // The task is now under way, so the same button starts the auto run to the stage, and the log
    // closes by itself.
    tap(kMain);
    EXPECT_EQ(LogicAutoRun::getSingleton()->getAutoRunMapid(), kFirstStage);
    waitUntil([&] { return !isOpen(MODULE_TASK); });
}

TEST_F(TaskTest, ALogOpenedOnNoTabShowsTheFirstListThatHoldsTasks) {
    standAtPortal(veteran()); // who has accepted nothing, and has daily tasks
    open(MODULE_TASK);
    // An assertion, because the next line dereferences the view.
    ASSERT_NE(view(kDailyTab), nullptr);
    EXPECT_TRUE(view(kDailyTab)->isSelected());
    EXPECT_EQ(textOf(kTitle), "Road Patrol");

    // An opener that names a tab keeps it.
    ModuleManager::getSingleton()->closeModule(MODULE_TASK);
    settle();
    openLog(kQueryAcceptable);
    // Leaves time for an automatic change of tab to show itself, which would fail the checks
    // below.
    step(2);
    EXPECT_FALSE(view(kDailyTab)->isSelected());
    EXPECT_EQ(textOf(kTitle), "Story: The Throne of Embers");
}

TEST_F(TaskTest, TheNextStoryTaskShowsEarlyButIsRefused) {
    standAtPortal(heroAt(10030, 1));
    openLog(kQueryAcceptable);
    tap(kMain);
    EXPECT_THAT(toasts(), Contains(HasSubstr("too low")));
    // The client refuses on its own: the player sees a toast and no request is sent.
    EXPECT_TRUE(requests<MSG_ACCEPT_TASK>().empty());
}

TEST_F(TaskTest, OneDailyTaskAtATimeFinishedForDiamonds) {
    // Exactly the price of finishing one task, so the balance must end at 0.
    veteran().set(kAttrDiamonds, 30);
    standAtPortal(veteran());
    openLog(kQueryDaily);
    tap(kMain);
    waitForStatus(30001, kTaskUnderWay);
    screenshot("task_log_daily");
    tapItem(kRows, 1);
    tap(kMain);
    EXPECT_THAT(toasts(), Contains(HasSubstr("Finish the task")));
    // The one request is for 30001; the second daily task is turned down while the first is under
    // way, without asking the server.
    EXPECT_EQ(requests<MSG_ACCEPT_TASK>().size(), 1u);

    tapItem(kRows, 0);
    tap(kMain);
    // Confirming must still finish 30001, the task the question was about, and not the one focused
    // since.
    ModuleBase::open<GameTaskPlan>(MODULE_TASK)->setTaskCompleteIndex(2); // the focus moves under the question
    tapText("Confirm");
    waitForStatus(30001, kTaskDone);
    EXPECT_EQ(veteran().get(kAttrDiamonds), 0);
    EXPECT_TRUE(isShown(kDailyBadge));

    tapItem(kRows, 0);
    tapText("Claim");
    waitForStatus(30001, kTaskFinished);
    EXPECT_EQ(tasks().getTaskSumbitStr(true), "1/4");
    EXPECT_FALSE(isShown(kDailyBadge));
}

TEST_F(TaskTest, AHeroShortOfDiamondsIsNotAskedAndCanAbandon) {
    // One diamond below the price of 30, so the dialog must not offer to finish the task at once.
    veteran().set(kAttrDiamonds, 29);
    standAtPortal(veteran());
    openLog(kQueryDaily);
    tap(kMain);
    waitForStatus(30001, kTaskUnderWay);
    tap(kAbandon);
    waitForStatus(30001, kTaskAcceptable);
    tap(kMain);
    waitForStatus(30001, kTaskUnderWay);
    tap(kMain);
    ASSERT_TRUE(hasDialog());
    EXPECT_THAT(texts(dialog()), testing::Not(Contains(HasSubstr("at once"))));
}

TEST_F(TaskTest, BountiesAreRefreshedUntilNoneAreLeft) {
    standAtPortal(veteran());
    waitForStatus(40001, kTaskAcceptable); // an empty list spends a refresh by itself
    openLog(kQueryAccepted);
    tap(kRewardTab);
    step(5);
    EXPECT_THAT(texts(), Contains("One more at VIP 10"));
    screenshot("task_log_bounties");
    tapText("New bounties (2)");
    waitForStatus(40004, kTaskAcceptable);
    // A refresh replaces the old bounties rather than adding to them.
    EXPECT_EQ(tasks().getTaskByTypeid(40002), nullptr);
    step(5);
    tapText("New bounties (1)");
    step(8);
    tap(kRefresh);
    EXPECT_THAT(toasts(), Contains(HasSubstr("no more bounties")));
    // One automatic refresh plus the two taps on "New bounties" make 3; the last tap on kRefresh
    // brings a toast and no request.
    EXPECT_EQ(requests<MSG_REFRESH_REWARD_TASK>().size(), 3u);
}

TEST_F(TaskTest, ANewDayReplacesTheDailyTasksInEveryList) {
    standAtPortal(veteran());
    // Accepting the task and entering its stage puts it in the area list too, so the reset has
    // more than the daily tab to clear.
    ASSERT_TRUE(journal().accept(veteran(), 30001));
    waitForStatus(30001, kTaskUnderWay);
    ASSERT_EQ(stages().enter(veteran(), kFirstStage), kResultOk);
    waitForFight();
    ASSERT_EQ(tasks().QueryTask(kQueryArea).size(), 1u);

    openLog(kQueryDaily);
    // An empty message takes the daily tasks away while the log is open; the note must then stand
    // in their place.
    veteran().send(MSG_REFRESH_LOOP_TASK{});
    step(3);
    EXPECT_TRUE(tasks().QueryTask(kQueryArea).empty());
    EXPECT_TRUE(isShown(kNoDailyNote));

    // Moving the server clock on by 24 * 3600 = 86400 seconds brings the next day, and 30001 can
    // be accepted afresh.
    server().clock().setSeconds(server().clock().seconds() + 24 * 3600);
    waitForStatus(30001, kTaskAcceptable);
    EXPECT_EQ(tasks().QueryTask(kQueryLiveness).size(), 5u);
}

TEST_F(TaskTest, TheDailyTabExplainsItselfOnceForEachAccount) {
    allowFirstPlayTips();
    standAtPortal(veteran());
    openLog(kQueryAccepted);
    // The tip belongs to the daily tab, so opening the log on another tab must not show it.
    EXPECT_FALSE(isOpen(MODULE_FIRSTPLAY));
    tap(kDailyTab);
    ASSERT_TRUE(isOpen(MODULE_FIRSTPLAY));
    stepSeconds(0.5f);
    EXPECT_THAT(texts(window(MODULE_FIRSTPLAY)), Contains(HasSubstr("take one at a time")));
    screenshot("firstplay_daily");
    tapAt({900, 600});
    EXPECT_THAT(texts(window(MODULE_FIRSTPLAY)), Contains(HasSubstr("30 diamonds")));
    // The tip names the button as it stands beneath it.
    EXPECT_THAT(texts(window(MODULE_FIRSTPLAY)), Contains(HasSubstr(window(MODULE_TASK).getText(kMainLabel))));
    screenshot("firstplay_daily_second");
    tapAt({900, 600});
    waitUntil([&] { return !isOpen(MODULE_FIRSTPLAY); });

    tap(kAcceptedTab);
    tap(kDailyTab);
    settle();
    EXPECT_FALSE(isOpen(MODULE_FIRSTPLAY));
    // A new object reads the saved file, so this checks what would outlast a restart and not what
    // the running client remembers.
    const UserGuideXml afterRestart(writableFolder().path("UserGuide.xml"));
    EXPECT_TRUE(afterRestart.isHasOpened(veteran().account().id, MODULE_TASK, kQueryDaily, false));
    EXPECT_FALSE(afterRestart.isHasOpened(newHero().account().id, MODULE_TASK, kQueryDaily, false));
}
