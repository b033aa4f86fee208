/*
 * Checks bag, selling, chest, equipment and gold-buying rules against a test server with one
 * scripted player. Tests put goods straight into the role through Bag, send client messages, then
 * read the role's attributes and bag contents directly. Many amounts sit right at a limit, and
 * refused requests are followed by reads showing that nothing was spent or gained.
 */
#include "devserver/features/Bag.h"

#include "net/messages/RoleMessages.h"
#include "tests/support/ServerTest.h"

namespace {

using devserver::Bag;
using devserver::Role;

constexpr int kPotion = 1; // 99 to a stack, 20 gold each
constexpr int kArmouryChest = 41;
constexpr int kWhetstone = 2;
constexpr int kPlainHammer = 11000011; // attack 16
constexpr int kPlainSword = 12000011;
constexpr int kHighHammer = 11000501;
constexpr int kFineHelm = 20000012;

class BagTest : public ServerTest {
protected:
    Bag& bag() { return server().feature<Bag>(); }
    // The uid is read from the end of the list, so this relies on a new piece being appended.
    std::uint64_t givePiece(int typeId, const EquipAttribute& attribute = {}) {
        EXPECT_TRUE(bag().giveEquip(role, typeId, attribute));
        return Bag::of(role).equips.back().uid;
    }
    // Gives the right uid only when the goods open a new stack at the end; after topping up an
    // older stack, back() may be a different item.
    std::uint64_t giveItem(int typeId, int count) {
        EXPECT_TRUE(bag().give(role, {kPropsItem, typeId, count}));
        return Bag::of(role).items.back().uid;
    }
    // For messages whose outcome is read from the role instead of a reply; without the sync, the
    // read could come before the server has handled the message.
    void request(const _SMNET& message) {
        client.send(message);
        client.sync();
    }

    // Must stay declared above role, which is bound from it during construction.
    ScriptedClient client = ScriptedClient::newPlayer(server(), "Bea");
    Role& role = client.role();
};

TEST_F(BagTest, FillsStacksBeforeCellsAndGivesAllOrNothing) {
    role.set(kAttrItemBagSize, 2);
    giveItem(kPotion, 90);
    // Either potion entry would fit alone, but 90 + 100 + 9 is 199 and two stacks hold 198, so the
    // whole list is refused, whetstone included.
    const PropStack tooMuch[] = {{kPropsSundry, kWhetstone, 1}, {kPropsItem, kPotion, 100}, {kPropsItem, kPotion, 9}};
    EXPECT_FALSE(bag().give(role, tooMuch));
    EXPECT_FALSE(bag().give(role, {kPropsItem, 987654, 1}));
    EXPECT_EQ(Bag::count(role, kPropsSundry, kWhetstone), 0);

    // Drops the gain message for the first 90 potions, so the awaits see only the next gift: 9
    // fill the old stack and 99 open a new one.
    client.clearInbox();
    EXPECT_TRUE(bag().give(role, {kPropsItem, kPotion, 108}));
    EXPECT_EQ(client.await<MSG_ITEM_QUANTITY_CHANGE>().count, 99);
    EXPECT_EQ(client.await<MSG_GAIN_ITEM>().item.count, 99);

    EXPECT_FALSE(bag().take(role, {kPropsItem, kPotion, 199}));
    // 198 - 100 leaves 98, which fits in one stack, so a cell comes free.
    EXPECT_TRUE(bag().take(role, {kPropsItem, kPotion, 100}));
    EXPECT_EQ(Bag::count(role, kPropsItem, kPotion), 98);
    EXPECT_EQ(Bag::freeCells(role, kPropsItem), 1);
}

TEST_F(BagTest, SellsOnlyWhatIsThere) {
    const std::uint64_t potions = giveItem(kPotion, 5);
    role.set(kAttrGold, 0);
    // Of these counts only 3 can be sold from a stack of 5, for 3 * 20 = 60 gold.
    for (const int count : {-1, 0, 6, 3}) {
        request(MSG_SELL_ITEM{.itemId = potions, .count = count});
    }
    // An item's uid sent as a sundry must sell nothing.
    request(MSG_SELL_SUNDRIES{.sundryId = potions, .count = 1});
    EXPECT_EQ(role.get(kAttrGold), 60);
    EXPECT_EQ(Bag::count(role, kPropsItem, kPotion), 2);
}

TEST_F(BagTest, AChestIsPaidForOnlyWhenItOpens) {
    const MSG_USE_ITEM use{.itemId = giveItem(kArmouryChest, 1), .paid = true};
    role.set(kAttrGold, 4999);
    EXPECT_EQ(client.ask<MSG_USE_ITEM_R>(use).result, kUseLacksGold);
    // The gold now covers the price exactly, but there is no cell for the prize, so neither gold
    // nor chest may be used up.
    role.set({{kAttrGold, 5000}, {kAttrEquipBagSize, 0}});
    EXPECT_EQ(client.ask<MSG_USE_ITEM_R>(use).result, kUseEquipBagFull);
    EXPECT_EQ(role.get(kAttrGold), 5000);

    role.set(kAttrEquipBagSize, 1);
    EXPECT_EQ(client.ask<MSG_USE_ITEM_R>(use).result, kResultOk);
    EXPECT_EQ(role.get(kAttrGold), 0);
    EXPECT_EQ(client.await<MSG_GAIN_EQUIP>().equip.typeId % 10, kGradePurple);
    // Using the last one of a stack sends no quantity change; the chest is gone, hence the refusal
    // below.
    EXPECT_THAT(client.takeAll<MSG_ITEM_QUANTITY_CHANGE>(), testing::IsEmpty());
    EXPECT_EQ(client.ask<MSG_USE_ITEM_R>(use).result, kUseNoSuchItem);
}

TEST_F(BagTest, WornPiecesChangeTheAttributesAndTheLook) {
    const std::int64_t bare = role.get(kAttrAttack);
    // This role can wear neither piece, so attack must stay as it was.
    for (const int unfit : {kPlainSword, kHighHammer}) {
        request(MSG_INSTALL_EQUIP{.equipId = givePiece(unfit)});
    }
    EXPECT_EQ(role.get(kAttrAttack), bare);

    const std::uint64_t hammer = givePiece(kPlainHammer, {.intensifyCode = 100102});
    request(MSG_INSTALL_EQUIP{.equipId = hammer});
    // The hammer's own 16 plus 3 from its intensify code.
    EXPECT_EQ(role.get(kAttrAttack), bare + 16 + 1 + 2);
    EXPECT_EQ(role.weapon.equipTypeId, kPlainHammer);
    EXPECT_EQ(role.weapon.intensifyLevel, 2);

    request(MSG_UNINSTALL_EQUIP{.equipId = hammer});
    EXPECT_EQ(role.get(kAttrAttack), bare);
    EXPECT_EQ(role.weapon.equipTypeId, 0);
}

TEST_F(BagTest, BreakingDownReturnsGoldAndMaterialsEvenOfAWornPiece) {
    const std::int64_t bare = role.get(kAttrDefence);
    const std::uint64_t helm = givePiece(kFineHelm, {.intensifyCode = 200101});
    request(MSG_INSTALL_EQUIP{.equipId = helm});
    // Zeroed so that the 180 gold checked below comes from the breakdown alone.
    role.set(kAttrGold, 0);
    EXPECT_EQ(client.ask<MSG_LOST_EQUIP>(MSG_DECOMPOSE_EQUIP{.equipId = helm}).equipId, helm);
    EXPECT_EQ(role.get(kAttrGold), 120 + 60);
    EXPECT_EQ(Bag::count(role, kPropsSundry, kWhetstone), 2 + 1);
    EXPECT_EQ(role.get(kAttrDefence), bare);
}

TEST_F(BagTest, CellsCostTheDifferenceAndNeverShrink) {
    role.set(kAttrDiamonds, 13);
    // 21 cells cost 12 of the 13 diamonds; 19 would shrink the bag, and the one diamond left buys
    // neither 22 nor 999.
    for (const int cells : {21, 19, 22, 999}) {
        request(MSG_OPEN_BAG_GRID{.bag = kPropsItem, .openCells = cells});
    }
    EXPECT_EQ(role.get(kAttrItemBagSize), 21);
    EXPECT_EQ(role.get(kAttrDiamonds), 1);
}

TEST_F(BagTest, GoldGetsDearerUntilTheNextDay) {
    const MSG_QUICK_BUY_GOLD buy{.currency = QuickBuyCurrency::Diamonds};
    // Buying at 10 and 15 leaves 19, too little for the third. The next day the price is 10 again,
    // so 9 remain.
    role.set(kAttrDiamonds, 10 + 15 + 19);
    for (const bool sold : {true, true, false}) {
        EXPECT_EQ(client.ask<MSG_QUICK_BUY_GOLD_R>(buy).result == kResultOk, sold);
    }
    // A full day of seconds reaches the next date whatever the starting time.
    server().clock().setSeconds(server().clock().seconds() + 86'400);
    EXPECT_EQ(client.ask<MSG_QUICK_BUY_GOLD_R>(buy).result, kResultOk);
    EXPECT_EQ(role.get(kAttrDiamonds), 9);
}

} // namespace
