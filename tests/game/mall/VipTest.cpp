/*
 * Checks what the VIP window makes of the recharges and levels that the server holds. A case sets
 * these on the veteran, mostly before openVip() enters the town, and then reads progress,
 * privileges, packs and the recharge history from the views. The history panel and the privileges
 * window are reached by taps from there. The last case takes the other way round and gains its
 * level from an item in the bag.
 */
#include "app/ui/widget/VerticalList.h"
#include "game/common/ModuleResInfo.h"
#include "tests/game/mall/TradeTest.h"

#include <utility>

namespace {

enum ViewId {
    kActiveLevel = 3,
    kProgressText = 4,
    kPrivileges = 5,
    kPackText = 7,
    kClaimPack = 8,
    kAllPrivileges = 9,
    kRecords = 10,
    kTemporaryBlock = 17,
    kPackCount = 161,
    kOwnLevel = 500,
    kRecordPanel = 5000,
};
// These numbers also belong to views of the VIP window itself (3 is kActiveLevel there), so the
// record panel's views are looked up through the panel.
enum PagerViewId { kPrevious = 1, kNext = 2, kPageText = 3, kRecordList = 100 };

class VipTest : public TradeTest {
protected:
    void openVip() {
        arrive();
        open(MODULE_VIP);
        settle();
    }
};

TEST_F(VipTest, PacksAreClaimedOneLevelAtATime) {
    recharge(kMiddlePack);
    openVip();
    EXPECT_EQ(textOf(kProgressText), "300/720");
    // Privileges grow by 5 percent a level: 10 percent is level 2, and 5 and 25 percent in the
    // next case are levels 1 and 5.
    EXPECT_THAT(textOf(kPrivileges), HasSubstr("+10%"));
    EXPECT_EQ(textOf(kPackCount), "X2");
    screenshot("vip");
    // Two levels are reached, so two packs wait. The first claim leaves the text for one more
    // pack, the second the closing text and a disabled button.
    for (const std::string& next : {clientText(40045, 2), clientText(40044)}) {
        tap(kClaimPack);
        roundTrip();
        EXPECT_EQ(textOf(kPackText), next);
    }
    EXPECT_FALSE(view(kClaimPack)->isEnabled());
    // Counts both pack types together: two claims, two packs.
    EXPECT_EQ(held(kPropsItem, 51) + held(kPropsItem, 52), 2);
}

TEST_F(VipTest, ProgressCountsFromNothingAndATemporaryLevelEnds) {
    veteran().set(
        {{kAttrRechargeTotal, 20}, {kAttrTempVipLevel, 5}, {kAttrTempVipEnd, server().clock().seconds() + 20}});
    openVip();
    // The lent level does not touch the progress, which goes by the 20 recharged. The active level
    // and the privileges follow the lent level 5.
    EXPECT_EQ(textOf(kProgressText), "20/60");
    EXPECT_EQ(textOf(kActiveLevel), "5");
    EXPECT_THAT(textOf(kPrivileges), HasSubstr("+25%"));
    // The lent level ends 20 seconds after the start, so the limit is set well beyond that.
    waitUntil([&] { return !isShown(kTemporaryBlock); }, 90);
    // Back at level 0 the hero is called VIP 0 in both places, and shown what the first level would bring.
    EXPECT_EQ(textOf(kOwnLevel), "0");
    EXPECT_EQ(textOf(kActiveLevel), "0");
    EXPECT_THAT(textOf(kPrivileges), testing::StartsWith(clientText(40278)));
    EXPECT_THAT(textOf(kPrivileges), HasSubstr("+5%"));
    screenshot("vip_level_0");
}

TEST_F(VipTest, TheHistoryKeepsItsPageWhenThereIsNoNext) {
    // The history shows seven records to a page, newest first. The month card's 300 is the oldest
    // of eight here, so it stands alone on page 2.
    recharge(kMonthCard);
    for (int i = 0; i < 7; ++i) {
        recharge(kSmallestPack);
    }
    openVip();
    tap(kRecords);
    roundTrip();
    screenshot("vip_records");
    const Views panel = window(MODULE_VIP).child(kRecordPanel);
    tap(panel.get(kPrevious));
    EXPECT_THAT(toasts(), Contains(clientText(40040)));
    // The first turn reaches page 2. The second finds no page behind it and must leave both the
    // page number and the rows as they were.
    for (int i = 0; i < 2; ++i) {
        tap(panel.get(kNext));
        roundTrip();
        EXPECT_EQ(panel.getText(kPageText), "Page 2");
        EXPECT_THAT(texts(panel), Contains(clientText(40232, 300)));
    }
    EXPECT_THAT(toasts(), Contains(clientText(40041)));
}

TEST_F(VipTest, AFullPageStaysReadableAfterAnEmptyOne) {
    // One record fewer than in the case before: seven fill page 1 exactly, with the month card as
    // its oldest, and the page behind it is empty.
    recharge(kMonthCard);
    for (int i = 0; i < 6; ++i) {
        recharge(kSmallestPack);
    }
    openVip();
    tap(kRecords);
    roundTrip();
    const Views panel = window(MODULE_VIP).child(kRecordPanel);
    tap(panel.get(kNext));
    roundTrip();
    EXPECT_THAT(toasts(), Contains(clientText(40041)));

    // Any new layout binds the rows again: from the page shown, not from the empty reply.
    panel.get<VerticalList>(kRecordList)->notifyDataChanged();
    settle();
    EXPECT_EQ(panel.getText(kPageText), "Page 1");
    EXPECT_THAT(texts(panel), Contains(clientText(40232, 300)));
}

TEST_F(VipTest, ThePrivilegesOpenAtTheHerosLevel) {
    veteran().set(kAttrVipLevel, 12);
    openVip();
    tap(kAllPrivileges);
    settle();
    // Level 12 lies on the second page, so the window must not open on the first, where level 1 is
    // found.
    EXPECT_EQ(textOf(kPageText), "Page 2");
    EXPECT_THAT(texts(window(MODULE_PRIVILEGE)), Contains("12"));
    screenshot("vip_privileges");
    tap(kPrevious);
    settle();
    EXPECT_THAT(texts(window(MODULE_PRIVILEGE)), Contains("1"));
}

TEST_F(VipTest, OneCloseButtonAndOneCurrencyBarShowWhateverStandsOnTop) {
    constexpr int kClose = 12, kRecordsClose = 12, kGold = ModuleResInfo::kGold;
    openVip();
    const Views vip = window(MODULE_VIP);
    // Both views are kept from the start, because the close buttons of the record panel and of the
    // privileges window have the same id 12.
    View* close = vip.find(kClose);
    View* gold = vip.find(kGold);
    ASSERT_TRUE(close && gold);
    const auto shown = [&] { return std::pair{isShown(close), isShown(gold)}; };
    EXPECT_EQ(shown(), std::pair(true, true));

    // Another window over it, and the window's own page.
    tap(kAllPrivileges);
    EXPECT_EQ(shown(), std::pair(false, false));
    tap(window(MODULE_PRIVILEGE).get(kClose));
    EXPECT_EQ(shown(), std::pair(true, true));
    tap(kRecords);
    roundTrip();
    EXPECT_EQ(shown(), std::pair(false, false));
    tap(vip.child(kRecordPanel).get(kRecordsClose));
    EXPECT_EQ(shown(), std::pair(true, true));
    tap(close);
    EXPECT_FALSE(isOpen(MODULE_VIP));
}

TEST_F(VipTest, ADayPassLendsVipFiveForADay) {
    constexpr int kDayPass = 71;
    server().feature<devserver::Bag>().give(veteran(), PropStack{kPropsItem, kDayPass, 2});
    arrive();
    // Looks the stack up anew for each use and opens the item window over it.
    const auto useDayPass = [&] {
        showStack(kPropsItem, kDayPass);
        tap(PropOperateView::kUse);
        roundTrip();
    };
    useDayPass();
    EXPECT_EQ(held(kPropsItem, kDayPass), 1);
    EXPECT_EQ(heroData().getActivateViplv(), 5);
    // A day is 86,400 seconds. The check asks for 400 fewer, so the time that passes during the
    // use does not matter.
    EXPECT_GT(veteran().get(kAttrTempVipEnd), server().clock().seconds() + 86'000);
    // While one pass is running, a second is refused with a toast and stays in the bag.
    useDayPass();
    EXPECT_THAT(toasts(), Contains(clientText(50167)));
    EXPECT_EQ(held(kPropsItem, kDayPass), 1);

    // The refusal leaves the item window open, so it is closed before the VIP window is opened.
    pressBack();
    waitUntil([&] { return !isOpen(MODULE_PROP_CHECK); });
    open(MODULE_VIP);
    settle();
    EXPECT_EQ(textOf(kActiveLevel), "5");
    EXPECT_TRUE(isShown(kTemporaryBlock));
    screenshot("vip_day_pass");
}

} // namespace
