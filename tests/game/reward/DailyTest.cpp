#include "app/GameConfig.h"
#include "app/SceneID.h"
#include "devserver/features/Bag.h"
#include "devserver/features/Tasks.h"
#include "engine/io/Settings.h"
#include "game/common/CommonTexts.h"
#include "hosts/desktop/Shell.h"
#include "logic/logicGm/LogciGm.h"
#include "logic/logicReward/LogicLinkOffer.h"
#include "logic/logicReward/LogicOnlineReward.h"
#include "net/messages/GmMessages.h"
#include "net/messages/RoleListMessages.h"
#include "net/messages/RoleMessages.h"
#include "net/messages/TaskMessages.h"
#include "tests/support/GameTest.h"
#include "tests/support/ScriptedClient.h"

namespace {

using testing::Contains;
using testing::Not;

class DailyTest : public GameTest {
protected:
    // For a text in a row or cell.
    void tapLabel(const char* text) {
        settle();
        ASSERT_NE(findText(text), nullptr) << text;
        tapAt(centerOf(findText(text)));
        stepSeconds(0.5f);
    }

    std::vector<std::string> shellCalls;
    engine::Subscription observer =
        desktop::Shell::instance().observeCalls([this](std::string_view call) { shellCalls.emplace_back(call); });
};

TEST_F(DailyTest, TheCalendarStartsAgainAfterItsLastDayAndGivesOneDayAtATime) {
    constexpr int kCalendar = 2;
    veteran().set({{kAttrSignInDays, 30}, {kAttrLastSignInTime, kStartSeconds - 86'400}});
    enterTown(veteran());
    int closings = 0;
    Subscriptions events;
    events.add(LogicOnlineReward::getSingleton(), LogicOnlineReward::kSignInClosed, [&] { ++closings; });
    open(MODULE_DAILY_SIGN_IN);
    tapItem(kCalendar, 0);
    waitUntil([&] { return !toasts().empty(); });
    EXPECT_THAT(toasts(), Contains(testing::HasSubstr("5000")));
    EXPECT_EQ(veteran().get(kAttrSignInDays), 1);
    stepSeconds(4);
    screenshot("daily_sign_in");

    tapItem(kCalendar, 1);
    EXPECT_TRUE(isOpen(MODULE_SHOW_ITEM));
    EXPECT_EQ(server().log().received<MSG_GET_SIGN_REWARD>().size(), 1u);
    settle();
    pressBack();
    settle();
    pressBack();
    EXPECT_EQ(closings, 1);
}

TEST_F(DailyTest, RatingIsRewardedOnceAndTheOfferLeadsToItsPage) {
    enterTown(veteran());
    const auto diamonds = veteran().get(kAttrDiamonds);
    GameConfig::isOpenStarRating = true;
    open(MODULE_LIVENESS);
    screenshot("daily_chores");
    tapText("Rate");
    EXPECT_THAT(shellCalls, Contains(testing::StartsWith("openMarket")));
    waitUntil([&] { return findText("1/1") != nullptr; });
    tapText("Claim");
    waitUntil([&] { return findText("Rate the game") == nullptr; });
    EXPECT_EQ(veteran().get(kAttrDiamonds), diamonds + 50);
    stepSeconds(4);
    screenshot("daily_chores_rated");

    tapText("See offer");
    screenshot("daily_offer");
    EXPECT_TRUE(isShown(window(MODULE_LINKOFFER).find(30))) << "the downloaded picture";
    tapText("Take a look");
    EXPECT_THAT(shellCalls, Contains("openDialog http://example.org/lantern-lane"));
}

TEST_F(DailyTest, NoOfferIsMadeForAnAppThatTheDeviceHas) {
    desktop::Shell::instance().setInstalledApps({"org.example.lanternlane"});
    const struct Uninstall {
        ~Uninstall() { desktop::Shell::instance().setInstalledApps({}); }
    } uninstall;
    enterTown(veteran());
    waitUntil([] { return LogicLinkOffer::getSingleton()->isShowLinkOfferUrl(); });
    open(MODULE_LIVENESS);
    settle();
    screenshot("daily_chores_app_installed");
    EXPECT_THAT(shellCalls, Contains("isTargetAppInstalled org.example.lanternlane"));
    EXPECT_EQ(findText("See offer"), nullptr);
    LogicLinkOffer::getSingleton()->gotoLinkUrl();
    EXPECT_THAT(shellCalls, Not(Contains(testing::StartsWith("openDialog http://example.org"))));
}

TEST_F(DailyTest, TheFirstTownOfADayShowsTheNewsAndThenTheCalendar) {
    allowPopUps();
    enterTown(veteran());
    waitUntil([&] { return isOpen(MODULE_DAILY_SIGN_IN); });
    EXPECT_THAT(shellCalls, Contains(testing::StartsWith("openDialog")));
}

TEST_F(DailyTest, AFinishedChoreIsClaimedOnce) {
    enterTown(veteran());
    server().feature<devserver::Tasks>().advance(veteran(), kTargetMallPurchases);
    openFromMenu(MODULE_LIVENESS);
    tapLabel("Claim");
    EXPECT_EQ(findText("Claim"), nullptr);
    EXPECT_EQ(server().log().received<MSG_SUBMIT_TASK>().size(), 1u);
}

TEST_F(DailyTest, AGuestIsAskedForANameAndMayChangeServer) {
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
    EXPECT_THAT(toasts(), Contains(tipText(702)));
    stepSeconds(4);
    tapLabel("Market");
    tapText("Go");
    EXPECT_TRUE(isOpen(MODULE_NPC_SHOP));
}

TEST_F(DailyTest, SettingsAreStoredAndChangingHeroEndsInTheRoleChoice) {
    constexpr int kPlayerNames = 3, kMusic = 11;
    enterTown(veteran());
    open(MODULE_SYSCFG);
    screenshot("settings");
    tap(kPlayerNames);
    tap(kMusic);
    EXPECT_FALSE(engine::Settings::instance().getBool("display_player_name", true));
    EXPECT_EQ(engine::Settings::instance().getInt("music_volumn", -1), 0);
    tapText("Change hero");
    waitForScene(kGameLoginScene);
    EXPECT_EQ(server().log().received<MSG_EXIT_GAME>().size(), 1u);
}

TEST_F(DailyTest, AnAccountIsBoundOnceAndSwitchingStartsOver) {
    enterTown(veteran());
    open(MODULE_SYSCFG);
    tapText("Bind account");
    screenshot("settings_accounts");
    tapLabel("player.one@example.com");
    tapText("OK");
    waitUntil([&] { return findText("Bind account") == nullptr && !hasDialog(); });
    EXPECT_THAT(toasts(), Contains(clientText(60007)));

    tapText("Switch account");
    tapLabel("player.two@example.com");
    tapText("OK");
    waitForScene(kGameLoginScene);
    EXPECT_EQ(desktop::Shell::instance().getAccount(), "player.two@example.com");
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
    waitUntil([&] { return devserver::Bag::count(veteran(), kPropsSundry, kWhetstone) == before + 7; });

    LogciGm::getSingleton()->requestSendCommand("OFFTEAMDMG", 0, 0, 0);
    LogciGm::getSingleton()->requestSendCommand(std::string(96, 'A'), 0, 0, 0);
    stepSeconds(0.2f);
    EXPECT_TRUE(GameConfig::TEAM_FIGHT);
    EXPECT_EQ(server().log().received<MSG_GM_COMMAND>().size(), 1u);

    auto player = ScriptedClient::newPlayer(server(), "Wren");
    EXPECT_NE(player.ask<MSG_GM_COMMAND_R>(MSG_GM_COMMAND{.command = "GAINMONEY", .numbers = {5}}).result, 0);
}

} // namespace
