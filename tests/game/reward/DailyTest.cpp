/*
 * Covers what a player meets day by day and in the settings: sign-in calendar, chores, offer,
 * activities, accounts and the game master's console. Cases set the hero, the server's clock or
 * the web answers first, act through taps, and wait until the client or the server shows the
 * change. The proof is mostly the server's log of messages, the hero's attributes there, or the
 * calls recorded from the shell. The last case runs on another fixture, because it begins inside a
 * stage.
 */
#include "app/DisplayManager.h"
#include "app/GameConfig.h"
#include "app/SceneID.h"
#include "app/ui/custom/BlinkBox.h"
#include "app/ui/widget/RecyclingView.h"
#include "app/ui/widget/ScrollView.h"
#include "devserver/features/Bag.h"
#include "devserver/features/Tasks.h"
#include "engine/io/Settings.h"
#include "game/activity/ActivityView.h"
#include "game/battle/BattleHudIds.h"
#include "game/syscfg/GameAccountPlatform.h"
#include "game/syscfg/GameSyscfg.h"
#include "hosts/desktop/Shell.h"
#include "logic/logicGm/LogciGm.h"
#include "logic/logicReward/LogicLinkOffer.h"
#include "logic/logicReward/LogicOnlineReward.h"
#include "logic/logicTask/CTask.h"
#include "logic/logicTask/LogicTask.h"
#include "net/messages/GmMessages.h"
#include "net/messages/MapMessages.h"
#include "net/messages/RoleListMessages.h"
#include "net/messages/RoleMessages.h"
#include "net/messages/TaskMessages.h"
#include "tests/support/GameTest.h"
#include "tests/support/ScriptedClient.h"
#include "tests/support/StageTest.h"
#include "tests/support/TempFolder.h"
#include "util/CommonTexts.h"

namespace {

using testing::Contains;
using testing::IsSupersetOf;
using testing::Not;

class DailyTest : public GameTest {
protected:
    // For a text in a row or cell.
    void tapLabel(const char* text) {
        settle();
        ASSERT_NE(findText(text), nullptr) << text;
        // Taps the place on screen where the text stands, so the row or cell beneath takes the tap
        // even though the label itself is no button.
        tapAt(centerOf(findText(text)));
        stepSeconds(0.5f);
    }

    std::vector<std::string> shellCalls;
    // Follows shellCalls in the class, so the list is built before the observer and destroyed
    // after it.
    engine::Subscription observer =
        desktop::Shell::instance().observeCalls([this](std::string_view call) { shellCalls.emplace_back(call); });
};

TEST_F(DailyTest, TheCalendarStartsAgainAfterItsLastDayAndGivesOneDayAtATime) {
    constexpr int kCalendar = 2;
    // All 30 days are signed and the last one was yesterday, so the next claim begins a new round:
    // the count becomes 1, not 31.
    veteran().set({{kAttrSignInDays, 30}, {kAttrLastSignInTime, kStartSeconds - 86'400}});
    enterTown(veteran());
    int closings = 0;
    Subscriptions events;
    // Counts how often the calendar reports that it was closed, which must be once in the whole
    // case.
    events.add(LogicOnlineReward::getSingleton(), LogicOnlineReward::kSignInClosed, [&] { ++closings; });
    open(MODULE_DAILY_SIGN_IN);
    tapItem(kCalendar, 0);
    waitUntil([&] { return !toasts().empty(); });
    EXPECT_THAT(toasts(), Contains(testing::HasSubstr("5000")));
    EXPECT_EQ(veteran().get(kAttrSignInDays), 1);
    stepSeconds(4);
    screenshot("daily_sign_in");

    // Today's reward is taken, so the next cell just shows its item. The log still holds a single
    // request.
    tapItem(kCalendar, 1);
    EXPECT_TRUE(isOpen(MODULE_SHOW_ITEM));
    EXPECT_EQ(server().log().received<MSG_GET_SIGN_REWARD>().size(), 1u);
    settle();
    // The first press closes the item's window, the second the calendar beneath it.
    pressBack();
    settle();
    pressBack();
    EXPECT_EQ(closings, 1);
}

TEST_F(DailyTest, AtFiveInTheMorningByTheServersClockTheChoresAndTheCalendarComeBack) {
    constexpr int kCalendar = 2, kChores = 2, kSignIn = 11, kSignedIn = 12, kClaimedMark = 8;
    // The start is 15:00 UTC: 14 hours and 60 seconds later it is 05:01.
    constexpr long long kNextMorning = kStartSeconds + 14 * 3600 + 60; // 05:01 UTC, the server's midnight
    // Signed at the start itself, so today counts as done until the server's day changes.
    veteran().set({{kAttrSignInDays, 5}, {kAttrLastSignInTime, kStartSeconds}});
    enterTown(veteran());
    server().feature<devserver::Tasks>().advance(veteran(), kTargetMallPurchases);
    openFromMenu(MODULE_LIVENESS);
    tapLabel("Claim");
    waitUntil([&] { return findText("Claim") == nullptr; });
    EXPECT_TRUE(isShown(kSignedIn));
    // Counts finished chores in the client's own list, which shows whether the refresh has reached
    // the client and not just the server.
    const auto choresDone = [] {
        return std::ranges::count_if(LogicTask::getSingleton()->QueryTask(kQueryLiveness),
                                     [](const CTask* task) { return task->isTaskStatus(kTaskFinished); });
    };
    EXPECT_EQ(choresDone(), 1);

    // 120 seconds before 05:01 is 04:59, and the 31 seconds stepped after it still end before
    // five.
    server().clock().setSeconds(kNextMorning - 120);
    stepSeconds(31);
    EXPECT_TRUE(server().log().sent<MSG_REFRESH_LOOP_TASK>().empty()) << "not yet the next day";
    server().clock().setSeconds(kNextMorning);
    waitUntil([&] { return !server().log().sent<MSG_REFRESH_LOOP_TASK>().empty(); });
    // An empty list would also count no finished chores, so the wait asks for the new chores to be
    // there too.
    waitUntil([&] { return choresDone() == 0 && !LogicTask::getSingleton()->QueryTask(kQueryLiveness).empty(); });
    settle();
    const auto* chores = view<RecyclingView>(kChores);
    // Without a first row the loop below would end at once and check nothing.
    ASSERT_NE(chores->getItemAt(0), nullptr);
    for (int row = 0; chores->getItemAt(row); ++row) {
        EXPECT_FALSE(isShown(Views(chores->getItemAt(row)).find(kClaimedMark))) << row;
    }
    screenshot("daily_chores_next_morning");

    pressBack();
    stepSeconds(31); // the client's next time sync
    openFromMenu(MODULE_LIVENESS);
    EXPECT_TRUE(isShown(kSignIn));
    EXPECT_FALSE(isShown(kSignedIn));
    tap(kSignIn);
    settle();
    ASSERT_TRUE(isOpen(MODULE_DAILY_SIGN_IN));
    screenshot("daily_sign_in_next_morning");
    // Five days are signed, so cell 5, counted from 0, is the sixth day.
    tapItem(kCalendar, 5);
    waitUntil([&] { return veteran().get(kAttrSignInDays) == 6; });
    // Days are compared by the server's own reckoning, in which a day begins at 05:00 UTC and not
    // at midnight.
    EXPECT_EQ(devserver::ServerClock::dayOf(veteran().get(kAttrLastSignInTime)), server().clock().today());
}

TEST_F(DailyTest, TheCalendarMarksTheDaysSignedAndHighlightsOnlyTheDayToClaim) {
    constexpr int kCalendar = 2, kSignedMark = 1006, kHighlight = 1007;
    constexpr long long kYesterday = kStartSeconds - 86'400;
    // With 5 days signed, cells 0 to 4 are marked, and cell 5 can be claimed if the last sign-in
    // was yesterday but not if it was today. After 30 days the marks stay for the rest of that
    // day. The day after, a new round starts with no marks and cell 0 to claim.
    const struct {
        int days;
        long long lastSignIn;
        int marked;    // the cells below this index carry the mark
        int claimable; // -1 for none
    } cases[] = {
        {5, kYesterday, 5, 5},
        {5, kStartSeconds, 5, -1},
        {30, kYesterday, 0, 0},
        {30, kStartSeconds, 30, -1},
    };
    veteran().set({{kAttrSignInDays, 0}, {kAttrLastSignInTime, kYesterday}});
    enterTown(veteran());
    for (const auto& c : cases) {
        veteran().set({{kAttrSignInDays, c.days}, {kAttrLastSignInTime, c.lastSignIn}});
        // Lets the changed attributes reach the client before the calendar is built from them.
        settle();
        open(MODULE_DAILY_SIGN_IN);
        settle();
        const auto* calendar = view<RecyclingView>(kCalendar);
        // Only cells that are laid out at the moment can be checked. A span of 11 means at least
        // 12 cells, so the loop has enough to look at.
        ASSERT_GE(calendar->getLastIndex() - calendar->getFirstIndex(), 11) << "two rows at least";
        // The day to claim has to be among the laid-out cells, or the loop would pass without ever
        // having seen its highlight.
        if (c.claimable >= 0) {
            ASSERT_LE(calendar->getFirstIndex(), c.claimable) << "the calendar starts at the day to claim";
            ASSERT_GE(calendar->getLastIndex(), c.claimable);
        }
        for (int cell = calendar->getFirstIndex(); cell <= calendar->getLastIndex(); ++cell) {
            const Views views(calendar->getItemAt(cell));
            EXPECT_EQ(isShown(views.find(kSignedMark)), cell < c.marked) << c.days << " " << cell;
            // The highlight is judged by whether the box has any kinds set, and it must have none
            // on every other cell.
            EXPECT_EQ(views.get<BlinkBox>(kHighlight)->getKinds() != 0, cell == c.claimable) << c.days << " " << cell;
        }
        pressBack();
        settle();
    }
}

TEST_F(DailyTest, RatingIsRewardedOnceAndTheOfferLeadsToItsPage) {
    enterTown(veteran());
    const auto diamonds = veteran().get(kAttrDiamonds);
    // Set before the window is opened, so that the row for rating is there when the list is built.
    GameConfig::isOpenStarRating = true;
    open(MODULE_LIVENESS);
    screenshot("daily_chores");
    tapText("Rate");
    EXPECT_THAT(shellCalls, Contains(testing::StartsWith("openMarket")));
    // The shell is asked for the market page, and the row counts as done after that. The reward
    // comes with a separate claim.
    waitUntil([&] { return findText("1/1") != nullptr; });
    tapText("Claim");
    waitUntil([&] { return findText("Rate the game") == nullptr; });
    EXPECT_EQ(veteran().get(kAttrDiamonds), diamonds + 50);
    stepSeconds(4);
    screenshot("daily_chores_rated");

    tapText("See offer");
    screenshot("daily_offer");
    // Looked up in the offer's own window, since view ids repeat from window to window.
    EXPECT_TRUE(isShown(window(MODULE_LINKOFFER).find(30))) << "the downloaded picture";
    tapText("Take a look");
    EXPECT_THAT(shellCalls, Contains("openDialog http://example.org/lantern-lane"));
}

TEST_F(DailyTest, NoOfferIsMadeForAnAppThatTheDeviceHas) {
    desktop::Shell::instance().setInstalledApps({"org.example.lanternlane"});
    // The shell is one instance shared by the tests. The destructor takes the app away again even
    // if the test ends early.
    const struct Uninstall {
        ~Uninstall() { desktop::Shell::instance().setInstalledApps({}); }
    } uninstall;
    enterTown(veteran());
    // Waits until the offer is known. Before that, a missing row would say nothing about the
    // installed app.
    waitUntil([] { return LogicLinkOffer::getSingleton()->isShowLinkOfferUrl(); });
    open(MODULE_LIVENESS);
    settle();
    screenshot("daily_chores_app_installed");
    EXPECT_THAT(shellCalls, Contains("isTargetAppInstalled org.example.lanternlane"));
    EXPECT_EQ(findText("See offer"), nullptr);
    // Asks for the link directly, past the missing row, and even then no page may be opened.
    LogicLinkOffer::getSingleton()->gotoLinkUrl();
    EXPECT_THAT(shellCalls, Not(Contains(testing::StartsWith("openDialog http://example.org"))));
}

TEST_F(DailyTest, SharingIsRewardedOnceAndItsRowThenMakesRoomForTheChores) {
    constexpr int kChores = 2;
    enterTown(veteran());
    const auto diamonds = veteran().get(kAttrDiamonds);
    openFromMenu(MODULE_LIVENESS);
    // The chores of the daily window itself: the gain's burst opens over it with views of its own.
    const float height = window(MODULE_LIVENESS).get(kChores)->getLayoutParams().height;
    tapText("Share");
    EXPECT_THAT(shellCalls, Contains(testing::StartsWith("postURL")));
    // Waits for both the progress and the button to change, so that the claim is not tapped while
    // the row is being rebuilt.
    waitUntil([&] { return findText("1/1") != nullptr && findText("Share") == nullptr; });
    tapText("Claim");
    waitUntil([&] { return findText("Share the game") == nullptr; });
    EXPECT_EQ(veteran().get(kAttrDiamonds), diamonds + 50);
    // The row for sharing takes 95 units, scaled to the display, and the list of chores grows by
    // as much once it is gone.
    EXPECT_FLOAT_EQ(window(MODULE_LIVENESS).get(kChores)->getLayoutParams().height, height + 95 * displayScale());
    // Sharing and taking its reward are two requests with flags of their own, and each may go out
    // once.
    ASSERT_EQ(server().log().received<MSG_SET_APPRAISE_STAR>().size(), 1u);
    EXPECT_EQ(server().log().received<MSG_SET_APPRAISE_STAR>()[0].flag, kAppraiseShared);
    ASSERT_EQ(server().log().received<MSG_RECEIVE_APPRAISE_STAR_REWARD>().size(), 1u);
    EXPECT_EQ(server().log().received<MSG_RECEIVE_APPRAISE_STAR_REWARD>()[0].flag, kAppraiseSharingRewardTaken);
}

TEST_F(DailyTest, TheOfferShowsItsTextUntilItsPictureHasArrived) {
    constexpr int kPicture = 30, kText = 31;
    // Holds the picture back while the offer itself gets through, which opens the gap in which the
    // text has to stand in.
    server().web().stall("lantern_lane.png", 10);
    enterTown(veteran());
    // The offer counts as ready to show without its picture.
    waitUntil([] { return LogicLinkOffer::getSingleton()->isShowLinkOfferUrl(); });
    open(MODULE_LINKOFFER);
    settle();
    EXPECT_FALSE(isShown(kPicture));
    EXPECT_EQ(textOf(kText), "Try Lantern Lane, a puzzle for quiet evenings.");
    screenshot("daily_offer_text");
    server().web().restore("lantern_lane.png");
    waitUntil([&] { return isShown(kPicture); });
    EXPECT_FALSE(isShown(kText));
}

TEST_F(DailyTest, TheOfferServicesAnswerDecidesWhetherTheOfferIsShown) {
    enterTown(veteran());
    LogicLinkOffer& offers = *LogicLinkOffer::getSingleton();
    waitUntil([&] { return offers.isShowLinkOfferUrl(); });
    // Swaps the service's answer, asks again and waits for the state it should lead to. The
    // answers below alternate between hidden and shown, so no wait can be met by the state left
    // from the answer before.
    const auto answer = [&](std::string body, const std::function<bool()>& arrived) {
        server().web().replace("/offer", std::move(body));
        offers.startRequest();
        waitUntil(arrived);
    };

    answer(R"({"error": 1, "result": {"click_url": "http://example.org/other"}})",
           [&] { return !offers.isShowLinkOfferUrl(); });
    // For a refused offer the app counts as installed, and going to the link opens nothing.
    EXPECT_TRUE(offers.isTargetAppInstalled());
    offers.gotoLinkUrl();
    EXPECT_THAT(shellCalls, Not(Contains("openDialog http://example.org/other")));

    // An answer without a result is accepted: the number 0 as error is enough.
    answer(R"({"error": 0})", [&] { return offers.isShowLinkOfferUrl(); });

    // The error has to be a number. The text "0" is treated as a refusal, even with a result
    // beside it.
    answer(R"({"error": "0", "result": {}})", [&] { return !offers.isShowLinkOfferUrl(); });

    // Fields are read one by one: a content that is no text becomes empty, while the picture's
    // address beside it is still taken.
    answer(R"({"error": 0, "result": {"img": "http://example.org/icon.jpg", "content": 5}})",
           [&] { return offers.isShowLinkOfferUrl(); });
    EXPECT_EQ(offers.getOffer().img, "http://example.org/icon.jpg");
    EXPECT_EQ(offers.getOffer().content, "");
    EXPECT_EQ(offers.getIconPath(), "");

    // The picture that is on disk already is used as it is.
    int downloads = 0;
    Subscriptions events;
    events.add(&offers, LogicLinkOffer::kIconDownloaded, [&] { ++downloads; });
    server().web().restore("/offer");
    offers.startRequest();
    waitUntil([&] { return !offers.getIconPath().empty(); });
    // Leaves time for a download to be reported after all, so that the zero below means something.
    stepSeconds(1);
    EXPECT_EQ(downloads, 0);
}

TEST_F(DailyTest, TheFirstTownOfADayShowsTheNewsAndThenTheCalendar) {
    // The news and the calendar open without a tap, so this case has to let such windows through.
    allowPopUps();
    enterTown(veteran());
    waitUntil([&] { return isOpen(MODULE_DAILY_SIGN_IN); });
    // The news is a call to the shell and not a window of the game. It must have been made by the
    // time the calendar is open.
    EXPECT_THAT(shellCalls, Contains(testing::StartsWith("openDialog")));
}

TEST_F(DailyTest, AFinishedChoreIsClaimedOnce) {
    enterTown(veteran());
    openFromMenu(MODULE_LIVENESS);
    EXPECT_EQ(findText("Claim"), nullptr);
    // The chore is finished on the server while the window is open, so its button has to appear
    // without reopening it.
    server().feature<devserver::Tasks>().advance(veteran(), kTargetMallPurchases);
    waitUntil([&] { return findText("Claim") != nullptr; });
    tapLabel("Claim");
    EXPECT_EQ(findText("Claim"), nullptr);
    // The button is gone after the claim, and one request stands in the log.
    EXPECT_EQ(server().log().received<MSG_SUBMIT_TASK>().size(), 1u);
}

TEST_F(DailyTest, AGuestIsAskedForANameAndMayChangeServer) {
    // With this name, binding leads to the window for changing the name first, whereas the veteran
    // is given the choice of accounts.
    enterTown(newHero("GUEST7"));
    open(MODULE_SYSCFG);
    tapText("Bind account");
    EXPECT_TRUE(isOpen(MODULE_CHANGE_ROLE_NAME));
    settle();
    pressBack();
    tapText("Change server");
    waitForScene(kServerScene);
}

TEST_F(DailyTest, OnlyRunningActivitiesAreListedAndEachAsksForItsLevel) {
    enterTown(newHero());
    open(MODULE_ACTIVITY);
    EXPECT_THAT(texts(), Contains("Winter Gate"));
    EXPECT_THAT(texts(), Not(Contains("Harvest Fair")));
    tapLabel("Expedition");
    screenshot("daily_activities");
    tapText("Go");
    // The new hero's level is too low for this one, so going there ends in a toast and the window
    // stays.
    EXPECT_THAT(toasts(), Contains(tipText(702)));
    stepSeconds(4);
    tapLabel("Market");
    tapText("Go");
    EXPECT_TRUE(isOpen(MODULE_NPC_SHOP));
    pressBack();
    settle();

    // Chooses the activity by its portal, as a link from elsewhere would, and the request must
    // carry that same portal.
    dynamic_cast<ActivityView&>(*open(MODULE_ACTIVITY)).setIndexByTransmitid(100111);
    tapText("Go");
    waitUntil([&] { return !server().log().received<MSG_REQUEST_TRANSMIT_TO>().empty(); });
    EXPECT_EQ(server().log().received<MSG_REQUEST_TRANSMIT_TO>().front().portalId, 100111);
}

TEST_F(DailyTest, AnActivityPreselectedByItsTargetIsShownAndScrolledToWhenFarDown) {
    constexpr int kSubtitle = 2, kScroller = 7, kFirstEntry = 1000, kIcon = 101;
    enterTown(newHero());
    // One target far down the list, one that is 0 and so fits the first entry without a target,
    // and one near the top. Just the first should move the list.
    const struct {
        int target;
        const char* subtitle;
        bool scrolls;
    } cases[] = {
        {100111, "Beyond the market", true}, // the sixth
        {0, "The long road", false},         // the second, the first with no target
        {424242, "Trader Odessa's stall", false},
    };
    for (const auto& c : cases) {
        auto* window = dynamic_cast<ActivityView*>(open(MODULE_ACTIVITY));
        ASSERT_NE(window, nullptr);
        settle();
        // Taken before the choice, so that scrolling is judged by a change and not by a fixed
        // position.
        const float unscrolled = view<ScrollView>(kScroller)->getScrollPosition();
        window->setIndexByTransmitid(c.target);
        settle();
        EXPECT_EQ(textOf(kSubtitle), c.subtitle) << c.target;
        EXPECT_EQ(view<ScrollView>(kScroller)->getScrollPosition() != unscrolled, c.scrolls) << c.target;
        // The chosen tile is the one whose icon is marked, and it shows whole.
        const engine::Rect shown = view(kScroller)->getNode()->getWorldBoundingBox();
        int chosen = 0;
        // Tiles have consecutive ids from 1000 on, so the first id not found ends the loop. The
        // local variable hides the fixture's window(), hence the this.
        for (int id = kFirstEntry; View* tile = this->window(MODULE_ACTIVITY).find(id); ++id) {
            if (Views(tile).get(kIcon)->isSelected()) {
                ++chosen;
                const engine::Rect box = tile->getNode()->getWorldBoundingBox();
                // The list scrolls sideways, so the left and right edges decide whether the tile
                // is whole.
                EXPECT_TRUE(box.minX() >= shown.minX() && box.maxX() <= shown.maxX())
                    << c.target << " half scrolled out";
            }
        }
        // Fails for two marked tiles as well as for none, and also if the loop found no tiles at
        // all.
        EXPECT_EQ(chosen, 1) << c.target;
        if (c.scrolls) {
            screenshot("daily_activities_preselected");
        }
        pressBack();
        settle();
    }
}

TEST_F(DailyTest, SettingsAreStoredAndChangingHeroEndsInTheRoleChoice) {
    constexpr int kPlayerNames = 3, kMusic = 11;
    enterTown(veteran());
    open(MODULE_SYSCFG);
    screenshot("settings");
    tap(kPlayerNames);
    tap(kMusic);
    // The defaults given here, true and -1, differ from the expected values, so these can come
    // from nowhere but the store.
    EXPECT_FALSE(engine::Settings::instance().getBool("display_player_name", true));
    EXPECT_EQ(engine::Settings::instance().getInt("music_volumn", -1), 0);
    tapText("Change hero");
    waitForScene(kGameLoginScene);
    EXPECT_EQ(server().log().received<MSG_EXIT_GAME>().size(), 1u);
}

TEST_F(DailyTest, StoredSettingsAreWhatTheNextStartShows) {
    constexpr int kPlayerNames = 3, kMonsterNames = 5, kMusic = 11, kEffects = 21, kPlayerCount = 32;
    // Written before the client enters, as if left by an earlier run. The values are texts, and
    // the settings must still read them as a flag and as numbers.
    writableFolder().write("settings.json",
                           R"({"display_player_name": "false", "music_volumn": "3", "show_player": "0"})");
    enterTown(veteran());
    open(MODULE_SYSCFG);
    settle();
    EXPECT_FALSE(view(kPlayerNames)->isSelected());
    EXPECT_FALSE(view(kMusic)->isSelected());
    // Monster names and effects are not in the file, so they show their defaults, which are on.
    EXPECT_TRUE(view(kMonsterNames)->isSelected());
    EXPECT_TRUE(view(kEffects)->isSelected());
    EXPECT_EQ(textOf(kPlayerCount), clientText(10062));

    // The toggle knows only silence and full volume: a volume between them is off, and a tap turns it full on.
    tap(kMusic);
    EXPECT_EQ(engine::Settings::instance().getInt("music_volumn", -1), 5);
}

TEST_F(DailyTest, AnAccountIsBoundOnceAndSwitchingStartsOver) {
    enterTown(veteran());
    open(MODULE_SYSCFG);
    tapText("Bind account");
    screenshot("settings_accounts");
    tapLabel("player.one@example.com");
    tapText("OK");
    // Waits for the dialog to close as well, because the next tap is for the settings window
    // beneath it.
    waitUntil([&] { return findText("Bind account") == nullptr && !hasDialog(); });
    EXPECT_THAT(toasts(), Contains(clientText(60007)));

    tapText("Switch account");
    tapLabel("player.two@example.com");
    tapText("OK");
    waitForScene(kGameLoginScene);
    // Switching takes effect at once: the login scene is reached with the second account already
    // set.
    EXPECT_EQ(desktop::Shell::instance().getAccount(), "player.two@example.com");
}

TEST_F(DailyTest, AnIdentityBoundToAnotherAccountIsRefusedWithOneToast) {
    // Bound on this device, earlier, to another account.
    writableFolder().write("settings.json", R"({"shell.account_of.player.one@example.com": "rival"})");
    enterTown(veteran());
    open(MODULE_SYSCFG);
    tapText("Bind account");
    tapLabel("player.one@example.com");
    // Clears the toasts gathered so far, so that the count below covers the refusal alone.
    forgetToastsAndSounds();
    tapText("OK");
    waitUntil([&] { return !toasts().empty() && !hasDialog(); });
    // Gives a second toast the time to appear, since the wait above ends with the first.
    stepSeconds(1);
    EXPECT_EQ(std::ranges::count(toasts(), clientText(60008)), 1);
    // The account was not bound, so the settings go on offering it.
    EXPECT_THAT(texts(), Contains("Bind account"));
}

TEST_F(DailyTest, TheSignInChooserAnswersTheSettingsWindow) {
    constexpr int kFacebook = 1, kGoogle = 2, kCancel = 3;
    enterTown(veteran());
    auto* settings = dynamic_cast<GameSyscfg*>(open(MODULE_SYSCFG));
    ASSERT_NE(settings, nullptr);
    // Opens the chooser and names the settings window as the one to be told. This is done again
    // for every round, because each choice closes the chooser.
    const auto choose = [&] {
        settle();
        dynamic_cast<GameAccountPlatform&>(*open(MODULE_ACCOUNT_PLATFORM)).setListener(settings);
        settle();
    };
    choose();
    screenshot("settings_sign_in_with");
    tap(kCancel);
    settle();
    EXPECT_FALSE(isOpen(MODULE_ACCOUNT_PLATFORM));
    choose();
    // Leaving by the back key must count as a cancel too: the chooser goes, no dialog follows, and
    // the settings stay open.
    pressBack();
    settle();
    EXPECT_FALSE(isOpen(MODULE_ACCOUNT_PLATFORM));
    EXPECT_FALSE(hasDialog());
    EXPECT_TRUE(isOpen(MODULE_SYSCFG));

    choose();
    tap(kGoogle);
    settle();
    // Google leads to a choice among the device's accounts, which can still be left. Facebook,
    // below, signs in straight away and ends in the login scene.
    EXPECT_THAT(texts(dialog()), IsSupersetOf(std::vector{clientText(60013), std::string("player.two@example.com")}));
    pressBack();
    settle();

    choose();
    tap(kFacebook);
    waitForScene(kGameLoginScene);
    EXPECT_THAT(shellCalls, Contains("loginWithFacebook"));
    EXPECT_EQ(desktop::Shell::instance().getAccount(), "Sample Player");
}

TEST_F(DailyTest, TheConsoleServesOnlyGameMasters) {
    constexpr int kKind = 3, kType = 4, kCount = 5, kWhetstone = 2;
    enterTown(veteran());
    const int before = devserver::Bag::count(veteran(), kPropsSundry, kWhetstone);
    open(MODULE_GM);
    tapLabel("GAINPROPS     Gain props");
    type(kKind, "3");
    type(kType, "2");
    type(kCount, "7");
    screenshot("console");
    tapText("Send");
    // The bag on the server is awaited, not the client's: 7 more than before shows that the typed
    // numbers arrived in their right fields.
    waitUntil([&] { return devserver::Bag::count(veteran(), kPropsSundry, kWhetstone) == before + 7; });

    // None of these three may reach the server, whose log must still hold the one command sent
    // from the window. The second has a name of 96 characters, the third a text of 192.
    LogciGm::getSingleton()->requestSendCommand("OFFTEAMDMG", 0, 0, 0);
    LogciGm::getSingleton()->requestSendCommand(std::string(96, 'A'), 0, 0, 0);
    LogciGm::getSingleton()->requestSendCommand("GAINMONEY", 1, 0, 0, std::string(192, 'x'));
    stepSeconds(0.2f);
    EXPECT_TRUE(GameConfig::TEAM_FIGHT);
    EXPECT_EQ(server().log().received<MSG_GM_COMMAND>().size(), 1u);

    // Sends the command without the game's client in between, to show that the server itself turns
    // down a player who is no game master.
    auto player = ScriptedClient::newPlayer(server(), "Wren");
    EXPECT_NE(player.ask<MSG_GM_COMMAND_R>(MSG_GM_COMMAND{.command = "GAINMONEY", .numbers = {5}}).result, 0);
}

TEST_F(DailyTest, TheConsoleListsTheAcceptedTasksAndSetsTheOnePicked) {
    constexpr int kList = 100, kTaskNumber = 3, kStatusWord = 4, kDoneStatus = 13, kOverStatus = 14,
                  kBackToCommands = 15;
    devserver::Role& hero = newHero();
    hero.set(kAttrLevel, 5);
    // A new hero's account is no game master's, so the right is given before entering the town.
    hero.account().gameMaster = true;
    server().feature<devserver::Tasks>().finishMainLine(hero, 10040);
    for (const int errand : {20010, 20020}) {
        ASSERT_TRUE(server().feature<devserver::Tasks>().accept(hero, errand));
    }
    enterTown(hero);
    const auto accepted = [] { return LogicTask::getSingleton()->QueryTask(kQueryAccepted); };
    // The tasks reach the client some time after the town does, and the lines below index the
    // second of them.
    waitUntil([&] { return accepted().size() >= 2; });
    ASSERT_GE(accepted().size(), 2u);
    // The console names a task by its uid, while the server's state is asked for by task id, so
    // both are kept.
    const std::uint64_t picked = accepted()[1]->getUid();
    const int taskId = accepted()[1]->getTaskId();
    open(MODULE_GM);
    tapLabel("SETTASKSTATUS     Set a task's status");
    EXPECT_THAT(texts(), Contains(std::to_string(picked)));
    EXPECT_THAT(texts(), Not(Contains("GAINPROPS     Gain props")));
    tapItem(kList, 1);
    EXPECT_EQ(textOf(kTaskNumber), std::to_string(picked));
    tap(kDoneStatus);
    // The status buttons do not send anything. They fill in the word that the next tap on Send
    // takes along.
    EXPECT_EQ(textOf(kStatusWord), "67108864");
    screenshot("console_tasks");
    tapText("Send");
    // The server changes first and the client hears of it after that, hence two waits.
    waitUntil([&] { return devserver::Tasks::statusOf(hero, taskId) == kTaskDone; });
    waitUntil([&] { return LogicTask::getSingleton()->getTaskByid(picked)->isTaskStatus(kTaskDone); });

    // Over: the task leaves the list that the console shows, and its row with it.
    tap(kOverStatus);
    tapText("Send");
    waitUntil([&] { return accepted().size() == 1; });
    // The list has moved up: row 0 is now the task that was not picked, and there is no row 1 any
    // more.
    tapItem(kList, 0);
    EXPECT_EQ(textOf(kTaskNumber), std::to_string(accepted()[0]->getUid()));
    EXPECT_THAT(texts(), Not(Contains(std::to_string(picked))));
    EXPECT_EQ(view<RecyclingView>(kList)->getItemAt(1), nullptr);

    tap(kBackToCommands);
    EXPECT_THAT(texts(), Contains("GAINPROPS     Gain props"));
    // Going back also clears the number, so it cannot slip into the next command.
    EXPECT_EQ(textOf(kTaskNumber), "");

    // A word without a status, and a task that the hero does not have, change nothing.
    const std::uint64_t kept = accepted()[0]->getUid();
    // First a task that exists with the word 0, then a good word for an uid that no accepted task
    // has. Each pair is wrong in one part.
    for (const auto& [task, word] : {std::pair{kept, std::uint64_t{0}}, {kept + 1000, std::uint64_t{67108864}}}) {
        // Emptied each time round, so that the answer awaited is the one to this command and not
        // the one before.
        server().log().clear();
        LogciGm::getSingleton()->requestSendCommand("SETTASKSTATUS", task, word, 0);
        waitUntil([&] { return !server().log().sent<MSG_GM_COMMAND_R>().empty(); });
        EXPECT_NE(server().log().sent<MSG_GM_COMMAND_R>().back().result, 0) << task << " " << word;
    }
    EXPECT_TRUE(accepted()[0]->isTaskStatus(kTaskUnderWay));
}

using SettingsInAStageTest = StageTest;

TEST_F(SettingsInAStageTest, LeavingTheGameWaitsForTheTownAndUnstickingTakesTheHeroThere) {
    constexpr int kLeaveGame = 46, kUnstick = 47;
    enterStage(veteran(), kFirstStage);
    tap(BattleHud::kSettings);
    settle();
    ASSERT_TRUE(isOpen(MODULE_SYSCFG));
    // Inside a stage the game cannot be left from the settings, but the hero can be taken out of
    // the stage.
    EXPECT_FALSE(view(kLeaveGame)->isEnabled());
    EXPECT_TRUE(view(kUnstick)->isEnabled());
    screenshot("settings_in_a_stage");
    tap(kUnstick);
    waitForScene(kCityScene);
    // The change of scene has closed the settings, so they are opened anew. The button's state is
    // worked out for the town this time.
    open(MODULE_SYSCFG);
    settle();
    EXPECT_TRUE(view(kLeaveGame)->isEnabled());
}

} // namespace
