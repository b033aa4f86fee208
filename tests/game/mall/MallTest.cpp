/*
 * Plays the mall with its goods shelves, recharge page and month card, from the tap to the change
 * in the hero's purse and bag. A test sets the veteran's attributes, lets the hero arrive, opens a
 * page and acts. It then compares the client's data, the texts on screen and the logged requests
 * with what it expects. Purchases with real money go through the shell, whose calls are recorded
 * in shellCalls, and the server credits them. Pushed messages and failing web paths stand in for
 * replies that the server would not give by itself.
 */
#include "app/ui/widget/ImageView.h"
#include "app/ui/widget/RecyclingView.h"
#include "logic/logicLogin/LogicLogin.h"
#include "logic/logicShop/LogicShop.h"
#include "logic/logicVip/LogicVip.h"
#include "net/messages/ShopMessages.h"
#include "platform/AccountHelper.h"
#include "scene/ModuleManager.h"
#include "tests/game/mall/TradeTest.h"

#include <fmt/format.h>

namespace {

enum ViewId {
    kStoreGrid = 1004,
    kRechargePage = 1000,
    kGoodsGrid = 2006,
    kPageText = 2008,
    kNextPage = 2009,
    kClaimCardGift = 3003,
    kBuyCard = 3004,
    kDaysLeft = 3005,
    kBuyPage = 5000,
};
// These small ids are unique only beneath their own parent, so they are looked up in buyPage() or
// in a grid cell, never in the whole scene.
enum BuyViewId { kLimit = 5, kBuy = 7 };
enum CellViewId { kCellHotBadge = 20002, kCellIcon = 20005, kCellName = 20007, kCellLevel = 20008 };

class MallTest : public TradeTest {
protected:
    Views buyPage() const { return window(MODULE_MALL).child(kBuyPage); }

    // Opening the buy page of limited goods asks the server how many were bought already. The
    // round trip lets that answer arrive before a test reads the limit.
    void pick(int position) {
        tapItem(kGoodsGrid, position);
        roundTrip();
    }
};

TEST_F(MallTest, LimitedGoodsOnSaleAreBoughtUpToTheirLimit) {
    constexpr int kRoyalChest = 42;
    arrive();
    const int chests = held(kPropsItem, kRoyalChest);
    const int diamonds = heroData().diamonds;
    openGoods(kShopTab1);
    EXPECT_EQ(textOf(kPageText), "1/2");
    EXPECT_TRUE(isShown(Views(view<RecyclingView>(kGoodsGrid)->getItemAt(0)).get(kCellHotBadge)));
    screenshot("mall_goods");
    tap(kNextPage);
    EXPECT_EQ(textOf(kPageText), "2/2");
    EXPECT_FALSE(view(kNextPage)->isEnabled());

    // The answer to a second request, sent by a tab tapped twice, adds nothing.
    const LogicShop::GoodsList shelf = LogicShop::getSingleton()->getDiamondGoods(kShopTab1);
    push(MSG_REQUEST_GOODS_LIST_R{}.assign(shelf));
    EXPECT_EQ(LogicShop::getSingleton()->getDiamondGoods(kShopTab1).size(), shelf.size());
    EXPECT_EQ(textOf(kPageText), "1/2");

    openGoods(kShopTab1);
    pick(0);
    // Bought and allowed numbers share one text with a colour code in front: green while something
    // may still be bought, red at 3/3.
    EXPECT_THAT(buyPage().getText(kLimit), HasSubstr("00FF00|| 0/3"));
    screenshot("mall_buy");
    tap(buyPage().get(kBuy));
    chooseCount(3);
    // Three chests at 150 diamonds each.
    EXPECT_THAT(question(), HasSubstr("450"));
    answer(DialogCommon::kRightButton);

    const auto sent = requests<MSG_BUY_GOODS_IN_SHOP>();
    // Two messages of one type: the first has a count of 0 and only asks for the limit, the second
    // buys three.
    ASSERT_THAT(sent, SizeIs(2));
    EXPECT_EQ(sent[0].count, 0);
    EXPECT_EQ(sent[1].count, 3);
    EXPECT_EQ(heroData().diamonds, diamonds - 450);
    // The number on screen may follow the hero's data with a delay, so it is waited for.
    waitUntil([&] { return testing::Value(texts(), Contains(std::to_string(diamonds - 450))); });
    EXPECT_EQ(held(kPropsItem, kRoyalChest), chests + 3);
    EXPECT_THAT(buyPage().getText(kLimit), HasSubstr("FF0000|| 3/3"));

    stepSeconds(5);
    // At the limit the tap gives a tip at once. No dialog may ask for a count that could not be
    // bought.
    tap(buyPage().get(kBuy));
    EXPECT_THAT(toasts(), Contains(tipText(500)));
    EXPECT_FALSE(hasDialog());
}

TEST_F(MallTest, GiftGoldIsSpentBeforeDiamonds) {
    // Three goods at 40 cost 120. The 50 vouchers go first and 70 diamonds cover the rest, which
    // leaves 10 of the 80.
    veteran().set({{kAttrGiftGold, 50}, {kAttrDiamonds, 80}});
    arrive();
    openGoods(kShopTabGiftGold);
    pick(0);
    tap(buyPage().get(kBuy));
    chooseCount(3);
    EXPECT_EQ(question(), clientText(50126, "vouchers", "vouchers", 50, "diamonds", 70));
    answer(DialogCommon::kRightButton);
    EXPECT_EQ(heroData().giftGold, 0);
    EXPECT_EQ(heroData().diamonds, 10);

    stepSeconds(5);
    tap(buyPage().get(kBuy));
    // A fourth costs 40 and only 10 diamonds are left. The client refuses by itself, so the single
    // request below is that of the first purchase.
    chooseCount(1);
    answer(DialogCommon::kRightButton);
    EXPECT_THAT(toasts(), Contains(tipText(101)));
    const auto sent = requests<MSG_BUY_GOODS_IN_SHOP>();
    ASSERT_THAT(sent, SizeIs(1));
    EXPECT_EQ(sent[0].shopId, 0);
}

TEST_F(MallTest, OnlyAReportedLimitIsKeptAndRefusalsAreTold) {
    arrive();
    const LogicShop& shop = *LogicShop::getSingleton();
    // An ordinary success carries a remaining count as well, but only kBuyLimitReported may store
    // it. Hence 0 here and 4 at the end.
    push(MSG_BUY_GOODS_IN_SHOP_R{.result = kResultOk, .goodsId = 3, .remaining = 4});
    EXPECT_EQ(shop.getLimitNum(3), 0);
    push(MSG_BUY_GOODS_IN_SHOP_R{.result = kBuyLimitReported, .goodsId = 3, .remaining = 4});
    // None of these refusals names a remaining count. The check after the loop shows that they
    // leave the stored 4 untouched.
    for (const auto& [result, tip] : {std::pair{20002, 502}, {20003, 503}, {20004, 500}, {20007, 506}}) {
        push(MSG_BUY_GOODS_IN_SHOP_R{.result = result, .goodsId = 3});
        EXPECT_EQ(toasts().back(), tipText(tip));
    }
    EXPECT_EQ(shop.getLimitNum(3), 4);

    push(MSG_REQUEST_GOODS_LIST_R{}, {GoodsDataInDiamondShop{.flags = 6, .goodsId = 200}});
    EXPECT_EQ(shop.getGood(200), nullptr);
}

TEST_F(MallTest, GoodsWithoutATableRowLeaveTheirReusedCellBlank) {
    constexpr int kUnknownGoods = 250;
    arrive();
    // The shelf is already on screen, so the new goods take a cell that has shown others. What the
    // table cannot supply has to be cleared, or the old name, level and icon would stay.
    openGoods(kShopTab1);
    push(MSG_REQUEST_GOODS_LIST_R{},
         {GoodsDataInDiamondShop{.flags = GoodsDataInDiamondShop::packFlags(kShopTab1, kPropsItem, kGoodsHot),
                                 .goodsId = kUnknownGoods,
                                 .price = 10,
                                 .propTypeId = 99'999}});
    settle();
    const auto& shelf = LogicShop::getSingleton()->getDiamondGoods(kShopTab1);
    const auto position = std::ranges::find_if(shelf, [](const auto& goods) { return goods.goodsId == kUnknownGoods; });
    // The cell is fetched by its position, so the goods must be among the first six of the shelf
    // to be read from the grid.
    ASSERT_LT(position - shelf.begin(), 6);
    const Views cell(view<RecyclingView>(kGoodsGrid)->getItemAt(static_cast<int>(position - shelf.begin())));
    EXPECT_EQ(cell.getText(kCellName), "");
    EXPECT_EQ(cell.getText(kCellLevel), "");
    EXPECT_EQ(cell.get<ImageView>(kCellIcon)->getImage(), nullptr);
    EXPECT_EQ(textOf(kPageText), "1/2");
}

TEST_F(MallTest, TheServerCreditsAPackAndItsFirstRechargeGift) {
    constexpr int kGiftWeapon = 11000104;
    constexpr int kClaim = 3;
    arrive();
    const int diamonds = heroData().diamonds;
    const int weapons = held(kPropsEquip, kGiftWeapon);
    open(MODULE_MALL);
    settle();
    screenshot("mall_recharge");
    // The tap reaches the shell as a purchase for this group and role. The server then adds 690
    // diamonds and its recharge total lifts the hero to VIP level 2, and the first recharge window
    // opens as a result.
    tapItem(kStoreGrid, 3);
    waitUntil([&] { return isOpen(MODULE_FIRST_RECHARGE); });
    EXPECT_THAT(shellCalls, Contains(fmt::format("purchaseItem 3 {} {}", LogicLogin::getLastGroup(), veteran().id())));
    EXPECT_EQ(heroData().diamonds, diamonds + 690);
    EXPECT_EQ(heroData().getVipLevel(), 2);

    stepSeconds(4);
    screenshot("first_recharge");
    tap(kClaim);
    waitUntil([&] { return !isOpen(MODULE_FIRST_RECHARGE); });
    // Measured against the count before the purchase, in case the hero owned such a weapon
    // already.
    EXPECT_EQ(held(kPropsEquip, kGiftWeapon), weapons + 1);
}

TEST_F(MallTest, NobodyBuysForARoleOfAnotherAccount) {
    const devserver::Role& stranger = newHero();
    arrive();
    bool failed = false;
    Subscriptions subscriptions;
    // The callback refers to failed, which is declared before subscriptions and so is destroyed
    // after it.
    subscriptions.add(&payment(), LogicPayment::kPurchaseFailed, [&] { failed = true; });
    AccountHelper::RequestPurchase(kMiddlePack, 1, stranger.id());
    waitUntil([&] { return failed; });
    // The failure notice alone would not prove that nothing was credited, so the stranger's total
    // is read on the server.
    EXPECT_EQ(stranger.get(kAttrRechargeTotal), 0);
}

TEST_F(MallTest, AStoreThatFailsIsAskedOnceForEachOpening) {
    // Set before the hero arrives, so that no earlier request can fill the list.
    server().web().fail("/store/items");
    arrive();
    open(MODULE_MALL);
    EXPECT_EQ(question(), clientText(60074));
    answer(DialogCommon::kMiddleButton);
    EXPECT_FALSE(hasDialog());
    // Two requests since the start of the test. Closing the notice must not add a third, or a
    // failing store would raise one dialog after another.
    EXPECT_EQ(std::ranges::count(shellCalls, "getPaymentItems"), 2);

    // A list that completes under another tab fills the grid and leaves the tab alone.
    tap(ModuleMall::kGoodsTab);
    // The path has to work again before the request goes out. The goods tab is chosen first, so
    // the list completes while the recharge page is hidden.
    server().web().restore("/store/items");
    payment().requestGetItems();
    waitUntil([] { return payment().areItemsReady(); });
    EXPECT_FALSE(isShown(kRechargePage));
    tap(ModuleMall::kRechargeTab);
    settle();
    EXPECT_THAT(texts(), Contains("$ 99.99"));
}

TEST_F(MallTest, AStoreThatIsNotReadySaysSoOnceAndAsksNothing) {
    server().web().fail("/store/items");
    arrive();
    payment().onPaymentInitFailedResp(); // no shell of ours reports it, but a store may never come up
    // What was asked during arrival is not the matter here, so the count is compared with this one
    // after the window has opened.
    const auto asked = std::ranges::count(shellCalls, "getPaymentItems");
    open(MODULE_MALL);
    EXPECT_EQ(question(), clientText(60073));
    answer(DialogCommon::kMiddleButton);
    EXPECT_FALSE(hasDialog());
    EXPECT_FALSE(isShown(kStoreGrid));
    EXPECT_EQ(std::ranges::count(shellCalls, "getPaymentItems"), asked);
}

TEST_F(MallTest, TheMonthCardGivesOneGiftUntilThreeInTheMorning) {
    veteran().set(kAttrRechargeTotal, 1);
    arrive();
    open(MODULE_MALL);
    tap(ModuleMall::kMonthCardTab);
    EXPECT_FALSE(isShown(kClaimCardGift));
    tap(kBuyCard);
    // The gift cannot be claimed before the card is bought, so its button appears only once the
    // purchase has come back from the server.
    waitUntil([&] { return isShown(kClaimCardGift); });
    EXPECT_EQ(textOf(kDaysLeft), "30");
    screenshot("mall_month_card");
    tap(kBuyCard);
    EXPECT_THAT(toasts(), Contains(tipText(1763)));

    const int diamonds = heroData().diamonds;
    tap(kClaimCardGift);
    roundTrip();
    EXPECT_EQ(heroData().diamonds, diamonds + 100);
    EXPECT_FALSE(view(kClaimCardGift)->isEnabled());

    // The server's midnight is 05:00 UTC.
    constexpr int kHour = 3600;
    // The gift turns at 3:00 server time, which is 08:00 UTC. Taking off eight hours, cutting to
    // whole days and adding them again gives the last turn: 10:00 UTC yields 08:00 of the same
    // day, 07:00 yields 08:00 of the day before.
    const std::int64_t lastTurn = (server().clock().seconds() - 8 * kHour) / (24 * kHour) * (24 * kHour) + 8 * kHour;
    // Both sides of the boundary: a claim at the very second of the turn belongs to the current
    // day, and one a second earlier leaves today's gift due.
    for (const auto& [claimed, due] : {std::pair{lastTurn, false}, {lastTurn - 1, true}}) {
        veteran().set(kAttrLastMonthCardGift, claimed);
        roundTrip();
        EXPECT_EQ(view(kClaimCardGift)->isEnabled(), due);
    }
}

TEST_F(MallTest, TheMonthCardWindowsClaimAndRenew) {
    constexpr int kAction = 2;
    // The card runs for another 1000 seconds, far less than a day. The pay window still says 1
    // day, so a begun day counts as a whole one.
    veteran().set({{kAttrRechargeTotal, 1}, {kAttrMonthCardEnd, server().clock().seconds() + 1000}});
    arrive();
    const int diamonds = heroData().diamonds;
    open(MODULE_MONTH_CARD_REWARD);
    settle();
    screenshot("month_card_reward");
    tap(kAction);
    waitUntil([&] { return heroData().diamonds == diamonds + 100 && !isOpen(MODULE_MONTH_CARD_REWARD); });

    // Today's gift is taken: the window says so and has nothing to claim.
    ASSERT_TRUE(waitUntil([] { return !LogicVip::isMonthCardGiftDue(); }));
    stepSeconds(1); // the window's close animation
    open(MODULE_MONTH_CARD_REWARD);
    settle();
    EXPECT_THAT(texts(window(MODULE_MONTH_CARD_REWARD)), Contains(HasSubstr("claimed")));
    EXPECT_FALSE(view(kAction)->isEnabled());
    ModuleManager::getSingleton()->closeModule(MODULE_MONTH_CARD_REWARD);
    settle();

    const int end = heroData().monthCardEnd;
    open(MODULE_MONTH_CARD_PAY);
    settle();
    const std::string price = LogicPayment::getSingleton()->getCardItems().front().priceLabel();
    EXPECT_EQ(textOf(kAction), "Renew for " + price);
    EXPECT_THAT(texts(window(MODULE_MONTH_CARD_PAY)), Contains(HasSubstr("Days left on your card: 1.")));
    screenshot("month_card_pay");
    tap(kAction);
    // A renewal adds thirty days to the end of the running card, not to the present, so the paid
    // time that is left is not lost.
    waitUntil([&] { return heroData().monthCardEnd == end + 30 * 24 * 3600; });
}

TEST_F(MallTest, AHeroWithoutACardIsOfferedOneAtItsPriceAndToldWhenItHasEnded) {
    constexpr int kAction = 2;
    constexpr engine::Point kGround{700, 90}; // the cobbles, from the bottom left
    arrive();
    // The sum of the three colour channels of one pixel, from 0 to 765. One fixed point is enough,
    // as it is read before and after the window opens.
    const auto brightness = [&] {
        const engine::Color4B colour = pixelAt(kGround);
        return colour.r + colour.g + colour.b;
    };
    const int town = brightness();
    open(MODULE_MONTH_CARD_PAY);
    settle();
    // Multiplied before the division, to keep the integer arithmetic from losing the fraction: a
    // town of 300 has to fall below 200.
    EXPECT_LT(brightness(), town * 2 / 3) << "the town is dimmed behind a window that leaves it in view";
    const std::string price = LogicPayment::getSingleton()->getCardItems().front().priceLabel();
    EXPECT_EQ(textOf(kAction), "Buy for " + price);
    // A hero who never had a card has no remaining days, so the line is left out instead of
    // showing zero.
    EXPECT_THAT(texts(window(MODULE_MONTH_CARD_PAY)), testing::Not(Contains(HasSubstr("Days left"))));
    screenshot("month_card_pay_new");
    ModuleManager::getSingleton()->closeModule(MODULE_MONTH_CARD_PAY);
    settle();
    open(MODULE_MONTH_CARD_REWARD);
    settle();
    EXPECT_THAT(texts(window(MODULE_MONTH_CARD_REWARD)), Contains(HasSubstr("run out")));
    // No gift to claim: the card is offered again, at its price.
    EXPECT_EQ(textOf(kAction), "Renew for " + price);
    screenshot("month_card_run_out");
    tap(kAction);
    // The action hands over to the pay window and has to close the reward window as well, so that
    // the two are not stacked.
    EXPECT_TRUE(waitUntil([&] { return isOpen(MODULE_MONTH_CARD_PAY) && !isOpen(MODULE_MONTH_CARD_REWARD); }));
}

TEST(PayItem, RoundsItsBonusUpOnlyAboveFourTenths) {
    for (const auto& [amount, bonus, percent] :
         {std::tuple{60, 6, 10}, {300, 31, 10}, {300, 29, 10}, {1000, 104, 10}, {1000, 105, 11}, {0, 5, 0}}) {
        EXPECT_EQ((LogicPayment::PayItem{.amount = amount, .bonus = bonus}.bonusPercent()), percent) << bonus;
    }
    EXPECT_EQ((LogicPayment::PayItem{.priceText = "5", .currency = "EUR"}.priceLabel()), "NT$ 5");
}

} // namespace
