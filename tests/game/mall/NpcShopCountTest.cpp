// The question of how many to buy from an NPC's shop: what it makes of what is typed, and that it comes again.
#include "game/npcshop/NpcShop.h"
#include "net/messages/ShopMessages.h"
#include "tests/game/mall/TradeTest.h"

#include <string>
#include <vector>

namespace {

enum ViewId { kGrid = 1, kBuy = 5 };
constexpr int kTrader = 6;
constexpr int kOrePosition = 3;
constexpr int kNotANumberTip = 316;

class NpcShopCountTest : public TradeTest {
protected:
    // Without the questions of how many may still be bought.
    std::vector<MSG_BUY_GOODS_IN_SHOP> purchases() {
        std::vector<MSG_BUY_GOODS_IN_SHOP> bought = requests<MSG_BUY_GOODS_IN_SHOP>();
        std::erase_if(bought, [](const MSG_BUY_GOODS_IN_SHOP& each) { return each.count == 0; });
        return bought;
    }
};

TEST_F(NpcShopCountTest, TypedCountsAreKeptInRangeAndTheQuestionComesAgain) {
    veteran().set(kAttrGold, 5'000'000);
    arrive();
    NpcShop::openFor(kTrader);
    roundTrip();

    tapItem(kGrid, kOrePosition);
    tap(kBuy);
    type(NumberDialog::kNumber, "99999");
    const int most = std::stoi(textOf(NumberDialog::kNumber));
    EXPECT_LT(most, 99999);
    type(NumberDialog::kNumber, "");
    EXPECT_EQ(textOf(NumberDialog::kNumber), "1");
    EXPECT_THAT(toasts(), Contains(tipText(kNotANumberTip)));
    tap(NumberDialog::kPlus);
    tap(NumberDialog::kConfirm);
    roundTrip();
    const auto sent = purchases();
    ASSERT_THAT(sent, SizeIs(1));
    EXPECT_EQ(sent[0].count, 2);

    stepSeconds(5);
    tap(kBuy);
    EXPECT_EQ(textOf(NumberDialog::kNumber), "1");
    tap(NumberDialog::kConfirm);
    roundTrip();
    EXPECT_THAT(purchases(), SizeIs(2));
}

} // namespace
