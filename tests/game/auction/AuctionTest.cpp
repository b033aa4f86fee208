/*
 * Runs the auction house from both sides: the veteran browses, buys and sells through the window,
 * while a scripted second client buys lots from under it. A listing arrives in two steps, first
 * the ids of a whole category and then the details of the page on show, and the tests hold back or
 * drop either kind of message to see what the client does in between. Diamonds, letters and own
 * lots are compared with values read just before the action, so those reads must stay where they
 * are.
 */
#include "game/auction/Auction.h"
#include "app/ui/base/ViewGroup.h"
#include "app/ui/widget/RecyclingView.h"
#include "devserver/features/Bag.h"
#include "devserver/features/Mail.h"
#include "game/commodity/GameCommodity.h"
#include "logic/logicAuction/LogicAuction.h"
#include "tests/support/ScriptedClient.h"
#include "tests/support/WorldTest.h"
#include "util/CommonTexts.h"
#include "util/TimeUtil.h"

using namespace testing;

namespace {

// Ids of the category tree. A group has to be tapped before its entries, as in kGoods and then
// kMaterials.
enum TreeId { kGold = 101, kSmallGold = 102, kWeapons = 201, kFirstCareer = 202, kGoods = 501, kMaterials = 504 };
constexpr int kExpiredText = 50154;

class AuctionTest : public WorldTest {
protected:
    // Static, so that waiting conditions written as lambdas without a capture can call it.
    static LogicAuction& logic() { return *LogicAuction::getSingleton(); }
    void openHouse() {
        enterTown(veteran());
        open(MODULE_AUCTION);
    }
    // The panels reuse the window's ids; the one opened last lies on top.
    Views panel() { return Views(static_cast<ViewGroup*>(Views(window(MODULE_AUCTION)).root())->getChildren().back()); }
    // Hands the text straight to the field's callback, on the panel opened last. That panel must
    // already be open, or the id is looked up in the wrong one.
    void enter(int id, const char* text) { panel().get<EditTextView>(id)->onTextCallBack(text); }
    // The count is that of the ids, which cover the whole category, whereas the details cover one
    // page: 23 ids go with ten details. Since details must be present, a listing expected to be
    // empty needs a wait of its own.
    void waitForLots(int count) {
        waitUntil([&] { return std::ssize(logic().auctionIds()) == count && !logic().auctionInfos().empty(); });
        step(5);
    }
    ScriptedClient richPlayer() {
        ScriptedClient other = ScriptedClient::newPlayer(server(), "Bidder");
        other.role().set(kAttrDiamonds, 1000);
        return other;
    }
    // Confirms whichever prop the chooser has preselected, so a test that cares which one it is
    // has to arrange the bag first.
    void choose() {
        tap(Auction::kSell);
        tap(GameCommodity::kConfirm);
        step(30);
    }
    // The argument is the number of own lots expected afterwards, not how many to sell: sell(2)
    // puts up one lot beside an existing one.
    void sell(std::size_t lots = 1) {
        enter(AuctionProp::kPrice, "50");
        tap(panel().get(AuctionProp::kStart));
        waitUntil([&] { return logic().myAuctions().size() == lots; });
        step(5);
    }
    void openMaterials() {
        openHouse();
        tap(kGoods);
        tap(kMaterials);
        waitForLots(23);
    }
    // Prices of the page on show, in the order of its rows.
    std::vector<int> pricesShown() {
        std::vector<int> prices;
        for (const AuctionInfo& lot : logic().auctionInfos()) {
            prices.push_back(lot.price);
        }
        return prices;
    }
    // Compared before and after a tap, this tells whether the client asked the server or worked on
    // what it had.
    std::size_t listRequests() { return requests<MSG_AUCTION_INFO_LIST>().size(); }
};

TEST_F(AuctionTest, BrowsingSearchingAndBuying) {
    openHouse();
    tap(kGoods);
    tap(kMaterials);
    waitForLots(23);
    EXPECT_THAT(texts(), Contains("1/3"));
    std::vector<int> idPages;
    for (const auto& reply : server().log().sent<MSG_AUCTION_INFO_LIST_R>()) {
        idPages.push_back(reply.count);
    }
    // The ids come in batches of at most twenty, so 23 lots take a full batch, one of three and an
    // empty one. On screen the same lots make three pages of ten rows.
    EXPECT_THAT(idPages, ElementsAre(20, 3, 0));
    const auto timerText = [&] { return Views(view<RecyclingView>(Auction::kList)->getItemAt(0)).getText(1010); };
    const std::string leftBefore = timerText();
    stepSeconds(2);
    EXPECT_NE(timerText(), leftBefore);
    screenshot("auction-market");

    const auto diamonds = veteran().get(kAttrDiamonds);
    tapItem(Auction::kList, 1);
    tap(AuctionBuy::kBuy);
    waitForLots(22);
    // The materials are priced 6, 7, 8 and so on, cheapest first, so row 1 costs 7.
    EXPECT_EQ(veteran().get(kAttrDiamonds), diamonds - 7);

    tapItem(Auction::kList, 0);
    // The other player takes the lot while its buy panel is already open here. The late purchase
    // must end in a tip, with the listing one shorter.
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
    // 65536 is one more than sixteen bits can hold.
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
    // Below the reference price of 6 the field is emptied, as it is for text that is no number.
    // 4294967297 is 2^32 + 1 and would wrap to 1 in 32 bits, but becomes the nine-digit cap. So
    // does 0000000050, whose ten characters count although its value is 50.
    for (const auto& [typed, kept] :
         {std::pair{"5", ""}, {"6", "6"}, {"x", ""}, {"4294967297", "999999999"}, {"0000000050", "999999999"}}) {
        enter(AuctionProp::kPrice, typed);
        EXPECT_EQ(panel().getText(AuctionProp::kPrice), kept) << typed;
    }
    EXPECT_EQ(panel().getText(AuctionProp::kReferencePrice), "6");
    screenshot("auction-sell");
    sell();
    screenshot("auction-sales");
    ScriptedClient other = richPlayer();
    other.ask<MSG_BUY_AUCTION_R>(MSG_BUY_AUCTION{.auctionId = logic().myAuctions().front().auctionId});
    waitUntil([&] { return Value(toasts(), Contains(tipText(318))); });

    choose();
    sell();
    // Counted before the cancellation, because the cancelled prop comes back by mail and adds one
    // letter.
    const auto letters = devserver::Mail::of(veteran()).size();
    tapItem(Auction::kList, 0);
    tapText("OK");
    waitUntil([] { return logic().myAuctions().empty(); });
    EXPECT_EQ(devserver::Mail::of(veteran()).size(), letters + 1);

    // Index 3 is the fourth slot, still closed; confirming opens the slots up to it, so the
    // attribute becomes 4.
    tapItem(Auction::kList, 3);
    tapText("OK");
    waitUntil([&] { return veteran().get(kAttrAuctionSlots) == 4; });
}

TEST_F(AuctionTest, TheCountOfAStackIsCappedAtWhatTheBagHolds) {
    devserver::Belongings& owned = devserver::Bag::of(veteran());
    // Only worn pieces stay and the items and sundries are cleared, so the stack of twelve given
    // below is what the chooser offers.
    std::erase_if(owned.equips, [](const EquipSaveInfo& piece) { return piece.location != PropLocation::Worn; });
    owned.items.clear();
    owned.sundries.clear();
    server().feature<devserver::Bag>().give(veteran(), PropStack{kPropsSundry, 1, 12});
    openHouse();
    tap(Auction::kSalesTab);
    choose();
    // Counts above the stack fall back to 12, including 2^32 + 1, which would otherwise wrap to 1.
    // The last input leaves the field empty, and that is why starting the sale below is refused
    // although a price is set.
    for (const auto& [typed, kept] : {std::pair{"50", "12"}, {"4294967297", "12"}, {"7", "7"}, {"x", ""}}) {
        enter(AuctionProp::kCount, typed);
        EXPECT_EQ(panel().getText(AuctionProp::kCount), kept) << typed;
    }
    EXPECT_THAT(toasts(), Contains(tipText(316)));
    enter(AuctionProp::kPrice, "9");
    tap(panel().get(AuctionProp::kStart));
    EXPECT_THAT(toasts(), Contains(tipText(306)));
    EXPECT_THAT(requests<MSG_AUCTION>(), IsEmpty());
}

TEST_F(AuctionTest, PagesTurnAndTheCurrentSortOnlyReversesThem) {
    openMaterials();
    EXPECT_FALSE(view(Auction::kPrevious)->isEnabled());
    // 23 lots cost 6 to 28, so the pages hold 6 to 15, 16 to 25 and 26 to 28.
    EXPECT_THAT(pricesShown(), ElementsAre(6, 7, 8, 9, 10, 11, 12, 13, 14, 15));
    tap(Auction::kNext);
    waitUntil([&] { return textOf(Auction::kPage) == "2/3"; });
    settle();
    EXPECT_EQ(pricesShown().front(), 16);
    tap(Auction::kNext);
    settle();
    EXPECT_EQ(textOf(Auction::kPage), "3/3");
    EXPECT_THAT(pricesShown(), ElementsAre(26, 27, 28));
    EXPECT_FALSE(view(Auction::kNext)->isEnabled());
    tap(Auction::kPrevious);
    settle();

    // A purchase from page 2 buys the row tapped there, and the list starts again at page 1.
    const auto diamonds = veteran().get(kAttrDiamonds);
    tapItem(Auction::kList, 1);
    tap(AuctionBuy::kBuy);
    waitForLots(22);
    // Row 1 of page 2 is the lot for 17; the same row of page 1 would have cost 7.
    EXPECT_EQ(veteran().get(kAttrDiamonds), diamonds - 17);
    EXPECT_EQ(textOf(Auction::kPage), "1/3");

    const std::size_t asked = listRequests();
    tap(Auction::kByPrice);
    settle();
    // The listing is already sorted by price, so the client turns it round without a request. The
    // lot for 17 is gone, but page 1 now runs from 28 down to 19 and does not reach it.
    EXPECT_EQ(listRequests(), asked);
    EXPECT_FALSE(logic().sortFlag());
    EXPECT_THAT(pricesShown(), ElementsAre(28, 27, 26, 25, 24, 23, 22, 21, 20, 19));
    tap(Auction::kByQuality);
    EXPECT_EQ(listRequests(), asked) << "only equipment sorts by quality";

    // A new sort key does need the server: one more request, and the order is ascending again.
    tap(Auction::kByLevel);
    waitForLots(22);
    EXPECT_EQ(listRequests(), asked + 1);
    EXPECT_EQ(requests<MSG_AUCTION_INFO_LIST>().back().sort, kAuctionSortLevel);
    EXPECT_TRUE(logic().sortFlag());
}

TEST_F(AuctionTest, GoldIsSoldByPriceAndBoughtWithoutACard) {
    openHouse();
    tap(kGold);
    tap(kSmallGold);
    waitForLots(1);
    EXPECT_THAT(texts(), Contains(clientText(50082)));
    const std::size_t asked = listRequests();
    // A gold lot has none of these columns to sort by, so the three titles must not cause a
    // request.
    for (const Auction::XmlId title : {Auction::kByQuality, Auction::kByLevel, Auction::kByTime}) {
        tap(title);
    }
    EXPECT_EQ(listRequests(), asked);
    EXPECT_FALSE(view(Auction::kNext)->isEnabled());
    screenshot("auction-gold");
    tap(Auction::kExactSearch);
    EXPECT_THAT(toasts(), Contains(tipText(300)));

    const auto diamonds = veteran().get(kAttrDiamonds);
    const auto letters = devserver::Mail::of(veteran()).size();
    tapItem(Auction::kList, 0);
    EXPECT_FALSE(isShown(AuctionBuy::kLotHolder));
    EXPECT_FALSE(isShown(AuctionBuy::kWornHolder));
    tap(AuctionBuy::kBuy);
    // waitForLots cannot be used here, as it insists on details being present.
    waitUntil([] { return logic().auctionIds().empty(); });
    EXPECT_EQ(veteran().get(kAttrDiamonds), diamonds - 10);
    // The gold is delivered as a letter, while the diamonds are taken at once.
    EXPECT_EQ(devserver::Mail::of(veteran()).size(), letters + 1);
    EXPECT_THAT(toasts(), Contains(tipText(308) + ", " + tipText(107, 10)));
}

TEST_F(AuctionTest, ALotGoesBackToItsSellerAfterADay) {
    veteran().set(kAttrGold, 1'000'000);
    openHouse();
    tap(Auction::kSalesTab);
    choose();
    sell();
    const auto letters = devserver::Mail::of(veteran()).size();
    // Moves the server's clock by the whole lifetime of a lot. The unsold prop returns by mail,
    // and the sales tab is refreshed to see the lot gone.
    server().clock().advance(std::chrono::seconds(kAuctionSeconds));
    waitUntil([&] { return devserver::Mail::of(veteran()).size() == letters + 1; });
    tap(Auction::kRefresh);
    waitUntil([] { return logic().myAuctions().empty(); });

    // One that the server still lists after its day shows that its time is up.
    const AuctionInfo old{.auctionId = 77,
                          .category = kAuctionGem,
                          .sellerId = veteran().id(),
                          .prop = {.typeId = 1},
                          .count = 1,
                          .price = 9,
                          .startTime = static_cast<int>(TimeUtil::getServerSeconds() - kAuctionSeconds - 60)};
    push(MSG_ROLE_AUCTION_INFO_R{}, {old});
    waitUntil([&] { return Value(texts(), Contains(clientText(kExpiredText))); });
}

TEST_F(AuctionTest, AConfirmationActsOnTheLotThatWasShown) {
    veteran().set(kAttrGold, 1'000'000);
    server().feature<devserver::Bag>().give(veteran(), PropStack{kPropsSundry, 1, 5});
    openHouse();
    tap(Auction::kSalesTab);
    choose();
    sell(1);
    choose();
    sell(2);
    const std::uint64_t first = logic().myAuctions()[0].auctionId;
    const std::uint64_t second = logic().myAuctions()[1].auctionId;

    tapItem(Auction::kList, 0);
    // With the dialog for the first lot open, that lot is sold and the second moves up into its
    // row. A confirmation that went by row would now cancel the wrong lot.
    ScriptedClient other = richPlayer();
    other.ask<MSG_BUY_AUCTION_R>(MSG_BUY_AUCTION{.auctionId = first});
    waitUntil([] { return logic().myAuctions().size() == 1; });
    tapText("OK");
    step(5);
    EXPECT_THAT(requests<MSG_CANCEL_AUCTION>(), IsEmpty());
    ASSERT_EQ(logic().myAuctions().size(), 1U);
    EXPECT_EQ(logic().myAuctions()[0].auctionId, second);

    // Two lists in flight list each lot once, and leave the free slot free.
    const std::size_t asked = requests<MSG_ROLE_AUCTION_INFO>().size();
    // Both refreshes wait here and are answered together. If the second reply were added to the
    // first, the remaining lot would be listed twice and take up a slot that is free.
    server().router().withhold<MSG_ROLE_AUCTION_INFO>();
    tap(Auction::kRefresh);
    tap(Auction::kRefresh);
    server().router().restore<MSG_ROLE_AUCTION_INFO>();
    waitUntil([] { return !logic().myAuctions().empty(); });
    step(5);
    EXPECT_EQ(requests<MSG_ROLE_AUCTION_INFO>().size(), asked + 2);
    EXPECT_EQ(logic().myAuctions().size(), 1U);
    EXPECT_TRUE(logic().checkFreeSlot());

    // The market's buy panel keeps its lot while the page under it changes.
    tap(Auction::kMarketTab);
    tap(kGoods);
    tap(kMaterials);
    waitForLots(23);
    tapItem(Auction::kList, 0);
    logic().askAuctionInfo(kAuctionGem, 2); // a page turn still in flight
    step(5);
    settle();
    tap(AuctionBuy::kBuy);
    EXPECT_THAT(requests<MSG_BUY_AUCTION>(), IsEmpty());
}

TEST_F(AuctionTest, APageLostOnTheWayDoesNotBlockTheNext) {
    // Answers with nothing, so the ids arrive but their details never do. The wait below therefore
    // looks at the ids alone.
    server().router().answer<MSG_GET_AUCTION_INFO>();
    openHouse();
    tap(kGoods);
    tap(kMaterials);
    waitUntil([] { return logic().auctionIds().size() == 23; });
    stepSeconds(6);
    tap(Auction::kClose);
    waitUntil([&] { return !isOpen(MODULE_AUCTION); });
    stepSeconds(1);
    server().router().restore<MSG_GET_AUCTION_INFO>();

    // The window is opened anew once details are answered again; the request lost earlier must not
    // keep this one from being sent.
    open(MODULE_AUCTION);
    settle();
    tap(kGoods);
    tap(kMaterials);
    waitForLots(23);
}

} // namespace

// A category chosen while the purchase is on its way takes the lot out of the listing; the diamonds are spent all the
// same, and the player is told.
TEST_F(AuctionTest, APurchaseAnsweredAfterTheListingChangedIsStillConfirmed) {
    constexpr int kBoughtTip = 308;
    openMaterials();
    // A copy, because the listing it comes from is replaced before the price is needed.
    const AuctionInfo lot = logic().auctionInfos().at(1);
    tapItem(Auction::kList, 1);
    // Held back until the other category is on show, so that the answer finds a listing without
    // the lot.
    server().router().withhold<MSG_BUY_AUCTION>();
    tap(AuctionBuy::kBuy);
    tap(kWeapons);
    tap(kFirstCareer);
    waitUntil([&] { return !logic().auctionInfos().empty(); });
    ASSERT_THAT(logic().auctionIds(), Not(Contains(lot.auctionId.get())));

    const auto diamonds = veteran().get(kAttrDiamonds);
    server().router().restore<MSG_BUY_AUCTION>();
    // The payment is asserted first, so that the tip below is known to belong to a purchase that
    // went through.
    ASSERT_TRUE(waitUntil([&] { return veteran().get(kAttrDiamonds) == diamonds - lot.price; }));
    EXPECT_TRUE(waitUntil([&] { return Value(toasts(), Contains(HasSubstr(tipText(kBoughtTip)))); }));
}
