/*
 * Exercises the bag through LogicProp: lists, use, sale, wearing, forging, gems and refining. A
 * test stocks the server's bag, calls play, then makes requests or pushes replies and checks the
 * props, events and toasts. Several requests change the client's lists at once, before an answer,
 * so those tests compare with the server after an exchange or look at the change straight away.
 * Refusals made on the client are shown by the absence of a message in the server's log.
 */
#include "game/common/LoadingDialog.h"
#include "game/effect/FightChange.h"
#include "landbattle/entity/LandHero.h"
#include "tests/logic/logicProp/PropTest.h"
#include "util/CommonTexts.h"

#include <cstring>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// Compares raw memory, so Record must be a plain struct whose padding agrees on both sides too.
// Order and length count: lists of different sizes are unequal.
template <class Record>
bool sameBytes(const std::vector<Record>& left, const std::vector<Record>& right) {
    return std::ranges::equal(left, right, [](auto& a, auto& b) { return std::memcmp(&a, &b, sizeof(Record)) == 0; });
}

TEST_F(PropTest, ListsArriveInPagesAndStayAsTheServerHasThemThroughChangesWithoutAReply) {
    bag().onVeteranCreated(veteran());
    play();
    // The twelve items come in two messages, so the client must join the second page to the first.
    ASSERT_THAT(server().log().sent<MSG_ITEM_LIST>(), SizeIs(2));
    EXPECT_THAT(props().getItems(), SizeIs(12));
    EXPECT_THAT(props().getBodyEquipData(), SizeIs(6));

    const std::uint64_t spare = props().getEquips()[6].uid;
    const std::uint64_t helm = props().getWornEquip(kEquipHelmet)->m_info.uid;
    props().reqInstallEquip(spare);
    props().reqUninstallEquip(helm);
    props().reqUnBindingEquip(helm);
    // The index is read again after each request, because the ones before may already have changed
    // or reordered the list.
    props().reqResolveEquip(props().getEquips()[8].uid);
    props().reqSellEquip(props().getEquips()[9].uid);
    props().reqUseItem(props().getItems()[5].uid, false);
    props().reqUseItem(props().getItems()[6].uid, false);
    props().reqSellSundries(props().getSundries()[4].uid, 37);
    // The single exchange comes after the eight requests, so each was made on the client's own
    // view of the ones before it.
    exchange();

    EXPECT_THAT(props().getEquips(), SizeIs(16));
    EXPECT_THAT(props().getItems(), SizeIs(11));
    // The two sides are compared whole, so a flag, count or place in the list that the client
    // worked out differently shows up here.
    EXPECT_TRUE(sameBytes(props().getEquips(), owned().equips));
    EXPECT_TRUE(sameBytes(props().getItems(), owned().items));
    EXPECT_TRUE(sameBytes(props().getSundries(), owned().sundries));
}

TEST_F(PropTest, UsingAGoldItemLowersTheStackAndBursts) {
    const std::uint64_t purses = giveStack(kPropsItem, 11, 2);
    play();
    const std::uint64_t gold = LogicHeroData::getSingleton()->gold;
    props().reqUseItem(purses, false);
    exchange();
    EXPECT_EQ(props().getCountByUid(purses), 1);
    EXPECT_EQ(LogicHeroData::getSingleton()->gold, gold + 1000);
    EXPECT_THAT(toasts(), ElementsAre(HasSubstr("Purse of Gold"), HasSubstr("1000 gold")));
    EXPECT_TRUE(isOpen(MODULE_GAIN_PROP_EFFECT));

    // The second use takes the last purse, so the stack itself goes and the lookup gives null.
    props().reqUseItem(purses, false);
    exchange();
    EXPECT_EQ(props().getItemByID(purses), nullptr);
    EXPECT_THAT(events, ElementsAre(LogicProp::kItemsChanged, LogicProp::kItemsChanged));
}

TEST_F(PropTest, EachRefusalOfAUseIsExplained) {
    const std::uint64_t potions = giveStack(kPropsItem, kPotion, 2);
    play();
    const std::pair<int, std::string> cases[] = {
        {11001, tipText(135)}, {11007, tipText(141)},      {11009, tipText(101)}, {11010, tipText(142)},
        {11013, tipText(145)}, {11014, clientText(50167)}, {11008, tipText(100)},
    };
    for (const auto& [result, text] : cases) {
        push(MSG_USE_ITEM_R{.result = result, .itemId = potions});
        EXPECT_THAT(toasts(), ElementsAre(text)) << result;
        // Only the lack of gold offers a quick purchase. For the other results the window must
        // stay shut.
        EXPECT_EQ(isOpen(MODULE_QUICK_BUY), result == kUseLacksGold);
    }
    // This result is refused without a toast, and none of the refusals has touched the stack of
    // two.
    push(MSG_USE_ITEM_R{.result = 11015, .itemId = potions});
    EXPECT_THAT(toasts(), IsEmpty());
    EXPECT_EQ(props().getCountByUid(potions), 2);
}

TEST_F(PropTest, QuantityChangesTellTheDifference) {
    const std::uint64_t stones = giveStack(kPropsSundry, kWhetstone, 5);
    play();
    // The count sent is the new total, not a change. 5 is what the hero has already and -1 is no
    // count, so neither fires an event.
    for (const int ignored : {5, -1}) {
        push(MSG_SUNDRIES_QUANTITY_CHANGE{.sundryId = stones, .count = ignored});
        EXPECT_THAT(events, IsEmpty());
    }
    // From 5 to 8 is a gain of 3, which is the number in the toast.
    push(MSG_SUNDRIES_QUANTITY_CHANGE{.sundryId = stones, .count = 8});
    EXPECT_THAT(events, ElementsAre(LogicProp::kSundryGained, LogicProp::kSundriesChanged));
    EXPECT_THAT(toasts(), ElementsAre("Gained: Whetstone × 3"));

    // A total of zero spends the 8 that were left and takes the stack out of the list.
    push(MSG_SUNDRIES_QUANTITY_CHANGE{.sundryId = stones, .count = 0});
    EXPECT_THAT(toasts(), ElementsAre("Spent: Whetstone × 8"));
    EXPECT_THAT(props().getSundries(), IsEmpty());
}

TEST_F(PropTest, GainsFireTheirEventsAndAreShownLargeOnlyWhileAWindowAsks) {
    play();
    // The numbers are event ids in the order they fire. Some types add a third after the two of
    // their kind: item 311 adds 12, the ruby 8 and sundry 102 adds 15.
    const std::pair<PropStack, std::vector<int>> cases[] = {
        {{kPropsItem, kPotion, 1}, {6, 0}},       {{kPropsItem, 311, 1}, {6, 0, 12}},
        {{kPropsSundry, kRuby, 1}, {7, 2, 8}},    {{kPropsSundry, 102, 1}, {7, 2, 15}},
        {{kPropsEquip, kPlainHammer, 1}, {5, 1}},
    };
    for (const auto& [prop, expected] : cases) {
        forget();
        bag().give(veteran(), prop);
        exchange();
        EXPECT_EQ(events, expected) << prop.typeId;
        EXPECT_THAT(toasts(), ElementsAre(HasSubstr("Gained")));
    }
    EXPECT_FALSE(isOpen(MODULE_GAIN_PROP_EFFECT));

    // Lives to the end of the test, so the large display is asked for from here on. The gains
    // above came without it and opened nothing.
    const GainEffectScope asking(nullptr);
    // The paused round has to come first: once the window has opened it could still be open when
    // the paused gain is checked.
    for (const bool paused : {true, false}) {
        props().setPauseGainEffect(paused);
        givePiece(kPlainHelm);
        exchange();
        EXPECT_EQ(isOpen(MODULE_GAIN_PROP_EFFECT), !paused);
    }
}

TEST_F(PropTest, SellingToastsThePriceOrRefuses) {
    const std::uint64_t potions = giveStack(kPropsItem, kPotion, 5);
    const std::uint64_t tokens = giveStack(kPropsSundry, 101, 5);
    play();
    props().reqSellItem(potions, 5);
    props().reqSellSundries(tokens, 5);
    // The id belongs to a sundry, so asking to sell it as an item finds nothing: no toast and no
    // message.
    props().reqSellItem(tokens, 5);
    EXPECT_THAT(toasts(), ElementsAre(HasSubstr("100 gold"), tipText(133)));
    // Anything the client did send reaches the server here, so the empty log below means that it
    // was never sent.
    exchange();
    EXPECT_THAT(server().log().received<MSG_SELL_ITEM>(), SizeIs(1));
    EXPECT_THAT(server().log().received<MSG_SELL_SUNDRIES>(), IsEmpty());
}

TEST_F(PropTest, SummariesIncludeWornPiecesButNotBoundOrBrokenOnes) {
    givePiece(kPlainHammer, PropLocation::Worn);
    // Raises the level by three, which the title shows as +3.
    owned().equips.back().attribute.intensifyCode += 3;
    givePiece(kPlainHammer);
    owned().equips.back().bound = true;
    givePiece(kPlainHammer);
    owned().equips.back().attribute.intensifyCode = 0;
    giveStack(kPropsItem, kPotion, 120);
    play();
    // Two of the three hammers count. Below, the potion's type asked for as a sundry gives 0,
    // since a type id has meaning only within its kind.
    EXPECT_EQ(props().getCountByTypeid(kPropsEquip, kPlainHammer, false), 2);
    EXPECT_EQ(props().getCountByTypeid(kPropsItem, kPotion, false), 120);
    EXPECT_EQ(props().getCountByTypeid(kPropsSundry, kPotion, false), 0);

    std::vector<PropCommon> all;
    props().getAllBagProps(all, true);
    ASSERT_THAT(all, SizeIs(3));
    EXPECT_EQ(all[0].title, "[Plain Militia Hammer +3]");
    EXPECT_EQ(all[2].iconPath, "icon/res_item/1_potion.png");
}

TEST_F(PropTest, WearingSwapsBindsAndShowsTheDifference) {
    const std::uint64_t worn = givePiece(kPlainHammer, PropLocation::Worn);
    const std::uint64_t better = givePiece(kFineHammer);
    givePiece(12000504); // of another career
    play();
    EXPECT_TRUE(props().checkGainBetterEquip());

    props().reqInstallEquip(better);
    // No exchange has run yet, so the swap and its events come from the request itself.
    EXPECT_THAT(events, ElementsAre(LogicProp::kEquipsChanged, LogicProp::kEquipPutOn));
    EXPECT_EQ(props().getEquips()[0].uid, better);
    EXPECT_TRUE(props().getEquips()[0].bound);
    EXPECT_EQ(props().getEquipByID(worn)->location, PropLocation::Bag);
    EXPECT_EQ(LogicHeroData::hero()->getWeaponEquipId(), kFineHammer);
    // Nothing better is left: the piece of another career in the bag must not count.
    EXPECT_FALSE(props().checkGainBetterEquip());
    EXPECT_THAT(toasts(), ElementsAre(HasSubstr("Fine Militia Hammer")));
    stepSeconds(1.2f);
    EXPECT_EQ(textOf(FightChange::kNumber), "5");
}

TEST_F(PropTest, AFullBagKeepsAPieceOnAndUnbindingNeedsDiamonds) {
    const std::uint64_t worn = givePiece(kPlainHammer, PropLocation::Worn);
    givePiece(kPlainHelm);
    // The helm fills the bag's single place, so the hammer cannot come off, and 14 diamonds are
    // too few to unbind it.
    veteran().set({{kAttrEquipBagSize, 1}, {kAttrDiamonds, 14}});
    play();
    props().reqUninstallEquip(worn);
    props().reqUnBindingEquip(worn);
    exchange();
    EXPECT_THAT(toasts(), ElementsAre(tipText(1061)));
    EXPECT_TRUE(hasDialog());
    EXPECT_THAT(events, IsEmpty());
    EXPECT_THAT(server().log().received<MSG_UNINSTALL_EQUIP>(), IsEmpty());
    EXPECT_THAT(server().log().received<MSG_UNBIND_EQUIP>(), IsEmpty());
}

TEST_F(PropTest, ForgeRepliesMoveTheLevelOrExplainTheRefusal) {
    const std::uint64_t uid = givePiece(kPlainHammer, PropLocation::Worn);
    play();
    struct Case {
        int result;
        int level;
        int intensifyTip;
        int starTip;
    };
    // Tip 0 stands for no toast, so a case that leaves its tips out expects silence.
    const auto tips = [](int tip) { return tip != 0 ? std::vector{tipText(tip)} : std::vector<std::string>(); };
    // The cases run in order, and each starts from the level the last one left: two successes lead
    // to 1 and 2, 11502 brings it back to 1, and the rest leave it there. The star level goes the
    // same way, with its own tips for some results.
    for (const Case& c : {Case{0, 1},
                          {0, 2},
                          {11502, 1},
                          {11501, 1},
                          {1, 1, 0, 132},
                          {11503, 1, 115, 115},
                          {11504, 1, 100, 100},
                          {11506, 1, 131, 131},
                          {11507, 1, 127, 129},
                          {11508, 1, 128, 130}}) {
        push(MSG_EQUIP_UPGRAGE_R{.result = c.result, .equipId = uid});
        EXPECT_EQ(toasts(), tips(c.intensifyTip)) << c.result;
        EXPECT_EQ(LogicHeroData::hero()->getWeaponLevel(), c.level);
        EXPECT_THAT(events, ElementsAre(LogicProp::kForgeAnswered));
        push(MSG_EQUIP_STAR_LEVELUP_R{.result = c.result, .equipId = uid});
        EXPECT_EQ(toasts(), tips(c.starTip)) << c.result;
        EXPECT_EQ(props().getWornEquip(kEquipWeapon)->m_info.attribute.starLevel(), c.level);
    }
    // For a piece the hero does not own, the upgrade reply is dropped without an event, while the
    // star reply is still announced.
    push(MSG_EQUIP_UPGRAGE_R{.equipId = 1});
    EXPECT_THAT(events, IsEmpty());
    push(MSG_EQUIP_STAR_LEVELUP_R{.equipId = 1});
    EXPECT_THAT(events, ElementsAre(LogicProp::kForgeAnswered));
}

TEST_F(PropTest, HolesAndGemsChangeAtOnceWithinTheCapacity) {
    const std::uint64_t uid = givePiece(kPlainHammer);
    const std::uint64_t ruby = giveStack(kPropsSundry, kRuby, 1);
    play();
    // The hammer takes two holes. The third request is refused on the client, and valid holes are
    // then 0 and 1, which is why -1 and 2 fail below.
    for (const int answer : {kResultOk, kResultOk, LogicProp::kNotSent}) {
        EXPECT_EQ(props().reqOpenHole(uid), answer);
    }
    forget();
    for (const int hole : {-1, 2}) {
        EXPECT_EQ(props().reqGemInlay(uid, ruby, hole), LogicProp::kNotSent);
        EXPECT_EQ(props().reqGemRemove(uid, hole), LogicProp::kNotSent);
    }
    // The id of a piece of equipment is no gem, so nothing is sent.
    EXPECT_EQ(props().reqGemInlay(uid, uid, 0), LogicProp::kNotSent);

    props().reqGemInlay(uid, ruby, 1);
    EXPECT_EQ(props().getEquipByID(uid)->attribute.gamData[1], kRuby);
    // Setting a gem binds the piece, and taking it out again leaves the hole at 0.
    EXPECT_TRUE(props().getEquipByID(uid)->bound);
    props().reqGemRemove(uid, 1);
    EXPECT_EQ(props().getEquipByID(uid)->attribute.gamData[1], 0);
    EXPECT_THAT(events, ElementsAre(2, 1, LogicProp::kGemInlaid, 2, 1, LogicProp::kGemRemoved));
}

TEST_F(PropTest, RefiningWaitsForTheOfferAndOnlyTheOwnersUpdateApplies) {
    const std::uint64_t uid = givePiece(kPlainHammer);
    play();
    const ExtraAttributeInfo offer{{{{kAttrAttack, 7}}}};
    server().router().answer<MSG_EQUIP_REFINE_REQ>(MSG_EQUIP_REFINE_REQ_R{.offered = offer});
    props().reqEquipRefine(uid, true, false, true);
    // The dialog stays up from the request until the offer arrives in the exchange.
    EXPECT_TRUE(LoadingDialogManager::getInstance()->isShowing());
    exchange();
    EXPECT_FALSE(LoadingDialogManager::getInstance()->isShowing());
    EXPECT_THAT(events, ElementsAre(LogicProp::kRefineOffered));

    // The stranger's update comes first, while the value is still 0. After the owner's has set it
    // to 7, a wrongly applied one could not be told apart.
    for (const auto& [owner, value] : {std::pair(veteran().id() + 1, 0), {veteran().id(), 7}}) {
        push(MSG_UPDATE_EQUIP_ATTRIBUTE{.ownerId = owner, .equipId = uid, .extraAttribute = offer});
        EXPECT_EQ(props().getEquipByID(uid)->attribute.extraAttribute.attributes[0].value, value);
    }
}

} // namespace
