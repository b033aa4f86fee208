/*
 * Drives an NPC's shop through its window while a development server answers, then compares the
 * bag, the texts and the requests sent with what was there before. A case reaches the shop
 * directly by the NPC's id, through a talk in town, or from an item of the bag that is traded
 * there. It then picks a cell, buys and lets the answer arrive before it reads the result.
 * Holdings are compared as differences, so what the veteran owns at the start does not matter.
 */
#include "game/npcshop/NpcShop.h"

#include "devserver/features/Guilds.h"
#include "landbattle/entity/LandNpc.h"
#include "logic/logicMap/LogicCity.h"
#include "net/messages/ShopMessages.h"
#include "tests/game/mall/TradeTest.h"

namespace {

enum ViewId { kGrid = 1, kPrice = 3, kLimit = 4, kBuy = 5, kMenuButton = 8, kAllLevels = 10, kHeldCount = 18 };
enum Npc { kWatchman = 1, kSmith = 4, kTrader = 6 };

class NpcShopTest : public TradeTest {
protected:
    void visit(int npcId) {
        arrive();
        NpcShop::openFor(npcId);
        roundTrip();
    }

    // Walks up to the NPC in town and takes the facility's line of the talk.
    void talkTo(int npcId) {
        arrive();
        LandNpc& npc = *entities().npcs.getEntity(npcId);
        hero().setPosition(npc.getPosition() + engine::Point(200, -120));
        stepSeconds(1);
        tapAt(npc.convertToWorldSpace(npc.getAnchorPointInPoints() + engine::Point(0, 120)));
        waitUntil([&] { return isOpen(MODULE_NPCTASK); });
        settle();
        tapText(LogicCity::getNpcFacilityName(npcId));
        // Waits for the talk to be gone as well as for the shop to be open, so that the taps that
        // follow meet the shop alone.
        waitUntil([&] { return isOpen(MODULE_NPC_SHOP) && !isOpen(MODULE_NPCTASK); });
        roundTrip();
    }
};

TEST_F(NpcShopTest, TheSmithSellsForGoldAtTheHerosLevel) {
    constexpr int kWeapon = 11000502;
    // Pays for one weapon and leaves too little for a second, which is what leads the second tap
    // to the quick-buy window.
    veteran().set(kAttrGold, 40'000);
    talkTo(kSmith);
    const int weapons = held(kPropsEquip, kWeapon);
    EXPECT_EQ(textOf(kMenuButton), "Level 50-59");
    tap(kBuy);
    roundTrip();
    EXPECT_EQ(held(kPropsEquip, kWeapon), weapons + 1);

    stepSeconds(5);
    tap(kBuy);
    waitUntil([&] { return isOpen(MODULE_QUICK_BUY); });
    EXPECT_THAT(toasts(), Contains(tipText(100)));
    const auto sent = requests<MSG_BUY_GOODS_IN_SHOP>();
    // Still the one request of the first purchase: the one that cannot be paid is stopped in the
    // client.
    ASSERT_THAT(sent, SizeIs(1));
    EXPECT_EQ(sent[0].shopId, kSmith);
}

TEST_F(NpcShopTest, SetPiecesShowTheirSetAndCostTokens) {
    visit(NpcShop::kTokenExchange);
    EXPECT_THAT(texts(), Contains(HasSubstr(clientText(50162))));
    EXPECT_TRUE(isShown(kHeldCount));
    screenshot("npc_shop");
    tap(kBuy);
    EXPECT_THAT(toasts(), Contains(tipText(102, "Token of Valour")));

    tap(kMenuButton);
    settle();
    screenshot("npc_shop_menu");
    tap(kAllLevels);
    roundTrip();
    EXPECT_THAT(textOf(kLimit), HasSubstr("0/10"));
}

TEST_F(NpcShopTest, TheTraderTakesSundriesAndContribution) {
    constexpr int kOre = 1;
    server().feature<devserver::Bag>().give(veteran(), PropStack{kPropsSundry, kOre, 80});
    visit(kTrader);
    const int ore = held(kPropsSundry, kOre);
    tapItem(kGrid, 3);
    tap(kBuy);
    chooseCount(2);
    // Two at 40 ore each take 80, exactly what was given above, so the count falls back to what
    // the veteran had before the gift.
    EXPECT_EQ(textOf(kHeldCount), clientText(50134, ore - 80));

    stepSeconds(5);
    auto& guilds = server().feature<devserver::Guilds>();
    const int contribution = guilds.contributionOf(veteran());
    tapItem(kGrid, 4);
    // Goods paid with guild contribution have no count of held material to show.
    EXPECT_FALSE(isShown(kHeldCount));
    screenshot("npc_shop_sundry");
    tap(kBuy);
    chooseCount(1);
    EXPECT_EQ(guilds.contributionOf(veteran()), contribution - 20);
}

TEST_F(NpcShopTest, AnNpcWithoutAShopHasNothingToBuy) {
    visit(kWatchman);
    EXPECT_FALSE(isShown(kPrice));
    EXPECT_FALSE(isShown(kLimit));
    tap(kBuy);
    // Empty means that not even a question with count 0 went out.
    EXPECT_THAT(requests<MSG_BUY_GOODS_IN_SHOP>(), IsEmpty());
}

TEST_F(NpcShopTest, RelicFragmentsLeadToTheirExchange) {
    constexpr int kFragment = 102;
    constexpr int kArmouryChest = 41;
    server().feature<devserver::Bag>().give(veteran(), PropStack{kPropsSundry, kFragment, 12});
    arrive();
    showStack(kPropsSundry, kFragment);
    tap(PropOperateView::kExchange);
    waitUntil([&] { return isOpen(MODULE_NPC_SHOP) && !isOpen(MODULE_PROP_CHECK); });
    roundTrip();
    EXPECT_EQ(textOf(kMenuButton), clientText(50141));
    screenshot("npc_shop_relics");

    const int chests = held(kPropsItem, kArmouryChest);
    const int fragments = held(kPropsSundry, kFragment);
    tapItem(kGrid, 0);
    tap(kBuy);
    chooseCount(2);
    EXPECT_EQ(held(kPropsItem, kArmouryChest), chests + 2);
    // Two chests at 5 fragments each: 10 of the 12 given are spent.
    EXPECT_EQ(held(kPropsSundry, kFragment), fragments - 10);
    const auto sent = requests<MSG_BUY_GOODS_IN_SHOP>();
    ASSERT_THAT(sent, SizeIs(1));
    EXPECT_EQ(sent[0].shopId, NpcShop::kChipExchange);
}

} // namespace
