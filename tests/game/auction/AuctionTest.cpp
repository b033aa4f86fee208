#include "game/auction/Auction.h"
#include "app/ui/base/ViewGroup.h"
#include "devserver/features/Bag.h"
#include "devserver/features/Mail.h"
#include "game/commodity/GameCommodity.h"
#include "game/common/CommonTexts.h"
#include "logic/logicAuction/LogicAuction.h"
#include "tests/support/ScriptedClient.h"
#include "tests/support/WorldTest.h"

using namespace testing;

namespace {

enum TreeId { kWeapons = 201, kFirstCareer = 202, kGoods = 501, kMaterials = 504 };

class AuctionTest : public WorldTest {
protected:
    static LogicAuction& logic() { return *LogicAuction::getSingleton(); }
    void openHouse() {
        enterTown(veteran());
        open(MODULE_AUCTION);
    }
    // The panels reuse the window's ids; the one opened last lies on top.
    Views panel() { return Views(static_cast<ViewGroup*>(Views(window(MODULE_AUCTION)).root())->getChildren().back()); }
    void enter(int id, const char* text) { panel().get<EditTextView>(id)->onTextCallBack(text); }
    void waitForLots(int count) {
        waitUntil([&] { return std::ssize(logic().auctionIds()) == count && !logic().auctionInfos().empty(); });
        step(5);
    }
    ScriptedClient richPlayer() {
        ScriptedClient other = ScriptedClient::newPlayer(server(), "Bidder");
        other.role().set(kAttrDiamonds, 1000);
        return other;
    }
    void choose() {
        tap(Auction::kSell);
        tap(GameCommodity::kConfirm);
        step(30);
    }
    void sell() {
        enter(AuctionProp::kPrice, "50");
        tap(panel().get(AuctionProp::kStart));
        waitUntil([] { return logic().myAuctions().size() == 1; });
        step(5);
    }
};

TEST_F(AuctionTest, BrowsingSearchingAndBuying) {
    openHouse();
    tap(kGoods);
    tap(kMaterials);
    waitForLots(23);
    EXPECT_THAT(texts(), Contains("1/3"));
    screenshot("auction-market");

    const auto diamonds = veteran().get(kAttrDiamonds);
    tapItem(Auction::kList, 1);
    tap(AuctionBuy::kBuy);
    waitForLots(22);
    EXPECT_EQ(veteran().get(kAttrDiamonds), diamonds - 7);

    tapItem(Auction::kList, 0);
    ScriptedClient other = richPlayer();
    other.ask<MSG_BUY_AUCTION_R>(MSG_BUY_AUCTION{.auctionId = logic().auctionIds().front()});
    tap(AuctionBuy::kBuy);
    waitForLots(21);
    waitUntil([&] { return Value(toasts(), Contains(tipText(317))); });

    type(Auction::kSearchName, "Star");
    tap(Auction::kSearch);
    waitForLots(7);
}

TEST_F(AuctionTest, EquipmentIsComparedAndFiltered) {
    openHouse();
    tap(kWeapons);
    tap(kFirstCareer);
    waitUntil([] { return !logic().auctionInfos().empty(); });
    step(5);
    tapItem(Auction::kList, 0);
    EXPECT_TRUE(isShown(AuctionBuy::kLotHolder));
    screenshot("auction-buy");
    tap(AuctionBuy::kClose);
    tap(Auction::kExactSearch);
    enter(ExactSearch::kLevel, "65536");
    screenshot("auction-search");
    tap(panel().get(ExactSearch::kSearch));
    waitUntil([&] { return Value(toasts(), Contains(tipText(302))); });
}

TEST_F(AuctionTest, SellingCancellingAndOpeningSlots) {
    veteran().set(kAttrGold, 1'000'000);
    server().feature<devserver::Bag>().give(veteran(), PropStack{kPropsSundry, 1, 5});
    openHouse();
    tap(Auction::kSalesTab);
    choose();
    for (const auto& [typed, kept] : {std::pair{"5", ""}, {"6", "6"}, {"x", ""}, {"4294967297", "999999999"}}) {
        enter(AuctionProp::kPrice, typed);
        EXPECT_EQ(panel().getText(AuctionProp::kPrice), kept);
    }
    screenshot("auction-sell");
    sell();
    screenshot("auction-sales");
    ScriptedClient other = richPlayer();
    other.ask<MSG_BUY_AUCTION_R>(MSG_BUY_AUCTION{.auctionId = logic().myAuctions().front().auctionId});
    waitUntil([&] { return Value(toasts(), Contains(tipText(318))); });

    choose();
    sell();
    const auto letters = devserver::Mail::of(veteran()).size();
    tapItem(Auction::kList, 0);
    tapText("OK");
    waitUntil([] { return logic().myAuctions().empty(); });
    EXPECT_EQ(devserver::Mail::of(veteran()).size(), letters + 1);

    tapItem(Auction::kList, 3);
    tapText("OK");
    waitUntil([&] { return veteran().get(kAttrAuctionSlots) == 4; });
}

} // namespace
