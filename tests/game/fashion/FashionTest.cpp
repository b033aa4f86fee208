/*
 * Follows an outfit from purchase or parcel through wearing to its expiry, and checks that the
 * window, LogicFashion, the hero's look and the attack value on the server agree. Wearing is
 * tracked by type id, where 0 stands for the everyday look, while the list is addressed by index.
 * The last test leaves server and windows aside and puts the sale rules to a CFashion built by
 * hand.
 */
#include "app/ui/base/ViewGroup.h"
#include "data/records/PropRecords.h"
#include "game/common/DialogCommon.h"
#include "game/common/Scope.h"
#include "game/fashion/GameFashion.h"
#include "landbattle/entity/LandHero.h"
#include "logic/logicFashion/LogicFashion.h"
#include "logic/logicHero/LogicHeroData.h"
#include "net/messages/FashionMessages.h"
#include "tests/game/backpack/BagTest.h"
#include "tests/support/ScriptedClient.h"

#include <gmock/gmock.h>

#include <vector>

using testing::Contains;
using testing::HasSubstr;

namespace {

constexpr int kDuskwatch = 101;
constexpr int kParcel = 151;

using FashionTest = BagTest;

// The index is the place in the window's list: 0 is the everyday look and 1 is Duskwatch. The
// result is used unchecked, so the index must exist.
CFashion::Status statusAt(int index) {
    return LogicFashion::getSingleton()->getFashionByIndex(index)->status;
}

TEST_F(FashionTest, AnOutfitIsBoughtWornAndExpires) {
    veteran().set(kAttrDiamonds, 400);
    enterTown(veteran());
    // Attack and look are noted before the purchase, because after the expiry both have to be back
    // at exactly these values.
    const std::int64_t attack = veteran().get(kAttrAttack);
    const int everyday = LogicHeroData::hero()->getFashionId();
    open(MODULE_FASHION);
    EXPECT_FALSE(isShown(GameFashion::kAction));

    tapItem(GameFashion::kList, 1);
    screenshot("fashion");
    tap(GameFashion::kAction);
    waitUntil([&] { return textOf(GameFashion::kAction) == "Wear"; });
    // 400 diamonds less the price of 300.
    EXPECT_EQ(veteran().get(kAttrDiamonds), 100);
    // The outfit lasts seven days, and a few seconds have gone by. The last digit is left open, so
    // 50 to 59 seconds all match.
    waitUntil([&] { return textOf(GameFashion::kTimeLeft).starts_with("Left: 6d 23:59:5"); }, 5);

    tap(GameFashion::kAction);
    waitUntil([&] { return LogicFashion::wornTypeId() == kDuskwatch; });
    EXPECT_EQ(statusAt(0), CFashion::Status::Owned);
    EXPECT_EQ(veteran().get(kAttrAttack), attack + 40);
    EXPECT_EQ(textOf(GameFashion::kPrice), "Needs 300 diamonds");
    stepSeconds(4);
    screenshot("fashion_worn");
    // The window's own close button, which the card's name (of the same id) comes before.
    const auto* screen = static_cast<ViewGroup*>(window(MODULE_FASHION).root());
    tap(static_cast<ViewGroup*>(screen->getChildren().front())->getChildren().back());
    settle();
    EXPECT_FALSE(isOpen(MODULE_FASHION));
    EXPECT_NE(LogicHeroData::hero()->getFashionId(), everyday);
    screenshot("fashion_in_town");

    // Moves the server's clock on by a full week. Together with the time already played since the
    // purchase, that is past the end of the seven days.
    server().clock().setSeconds(server().clock().seconds() + std::chrono::seconds(std::chrono::weeks(1)).count());
    waitUntil([&] { return LogicFashion::wornTypeId() == 0; });
    EXPECT_THAT(toasts(), Contains(HasSubstr("Duskwatch has expired")));
    EXPECT_EQ(statusAt(0), CFashion::Status::Worn);
    EXPECT_EQ(statusAt(1), CFashion::Status::Expired);
    EXPECT_EQ(veteran().get(kAttrAttack), attack);
    EXPECT_EQ(LogicHeroData::hero()->getFashionId(), everyday);
}

TEST_F(FashionTest, AParcelDressesTheHeroWhoCanChangeBack) {
    pack({{kPropsItem, kParcel, 1}});
    enterTown(veteran());
    openDialog(kPropsItem, kParcel);
    screenshot("fashion_item");
    tap(PropOperateView::kUse);
    // Using the parcel puts the outfit on directly, with no purchase and no visit to the window.
    waitUntil([&] { return LogicFashion::wornTypeId() == kDuskwatch; });

    stepSeconds(3);
    open(MODULE_FASHION);
    tapItem(GameFashion::kList, 0);
    tap(GameFashion::kAction);
    // Changing back asks for confirmation first. Afterwards the outfit is no longer worn but still
    // owned.
    tap(DialogCommon::kRightButton);
    waitUntil([&] { return LogicFashion::wornTypeId() == 0; });
    EXPECT_EQ(statusAt(1), CFashion::Status::Owned);
}

TEST_F(FashionTest, TheOutfitIsStillWornAtTheNextLogin) {
    {
        // The block ends this client before the real one enters, so what the game shows afterwards
        // has to come from the server.
        auto earlier = ScriptedClient::playing(server(), veteran());
        const auto bought =
            earlier.ask<MSG_PURCHASE_OR_RENEW_DRESS_R>(MSG_PURCHASE_OR_RENEW_DRESS{.typeId = kDuskwatch});
        // Putting on goes by the uid of the bought piece, not by its type, so the reply to the
        // purchase is needed first.
        earlier.ask<MSG_PUT_ON_DRESS_R>(MSG_PUT_ON_DRESS{.uid = bought.dress.uid});
    }
    enterTown(veteran());
    EXPECT_EQ(LogicFashion::wornTypeId(), kDuskwatch);
    EXPECT_EQ(statusAt(0), CFashion::Status::Owned);
    EXPECT_EQ(statusAt(1), CFashion::Status::Worn);
    EXPECT_EQ(LogicFashion::getSingleton()->getFashionByIndex(1)->buyCount, 1);
}

// The window shows what was bought of each, and learns of it from the list's event.
TEST_F(FashionTest, APurchaseHistoryTellsTheListIsChanged) {
    enterTown(veteran());
    Scope scope;
    int changes = 0;
    scope.subscribe(LogicFashion::getSingleton(), LogicFashion::kListChanged, [&] { ++changes; });
    // Nothing was bought in this test, so the count of 2 can come from this message alone, and it
    // must raise the event exactly once.
    veteran().sendPages(MSG_ROLE_DRESS_USED{}, std::vector<DressHistoryInfo>{{kDuskwatch, 2}});
    waitUntil([&] { return LogicFashion::getSingleton()->getFashionByTypeid(kDuskwatch)->buyCount == 2; });
    EXPECT_EQ(changes, 1);
}

TEST_F(FashionTest, ASaleRefusesOutsideItsDatesAndBeyondItsLimit) {
    enterTown(veteran());
    // A date of "0" leaves that end open and a limit of 0 means no limit. The test's clock lies
    // between the two dates used, so a sale is refused when it starts at the later one or ends at
    // the earlier one.
    const struct {
        const char* start;
        const char* end;
        int limit;
        unsigned refusals;
    } cases[] = {
        {"2026-01-01 00:00:00", "0", 0, 0},
        {"0", "2026-12-01 00:00:00", 3, 0},
        {"2026-12-01 00:00:00", "0", 0, CFashion::kSaleNotStarted},
        {"0", "2026-01-01 00:00:00", 0, CFashion::kSaleEnded},
        {"0", "0", 2, CFashion::kLimitReached},
    };
    CDatasetFashionData row;
    row.look = 1;
    for (const auto& each : cases) {
        CDatasetTime_based_objectData sale;
        sale.saleStart = each.start;
        sale.saleEnd = each.end;
        sale.purchaseLimit = each.limit;
        CFashion fashion(row, &sale);
        // With two already bought, a limit of 3 still allows one more and a limit of 2 is reached.
        fashion.buyCount = 2;
        EXPECT_EQ(fashion.checkBuyFashion(), each.refusals) << each.start << " to " << each.end;
    }
}

} // namespace
