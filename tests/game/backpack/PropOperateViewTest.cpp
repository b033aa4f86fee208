/*
 * Opens the dialog of a single prop and checks which actions it offers, what each one asks or
 * refuses, and which requests follow. Tests prepare the server's records, log in, open the dialog
 * by kind and type or by tapping the backpack, and press its buttons. Since requests first lets
 * pending messages be answered, what is read after it already reflects the server's reply. A
 * dialog that has used up its prop closes by itself, while a refusal leaves it open.
 */
#include "logic/logicHero/LogicHeroData.h"
#include "scene/ModuleManager.h"
#include "tests/game/backpack/BagTest.h"

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::UnorderedElementsAreArray;

namespace {

class PropOperateViewTest : public BagTest {
protected:
    // Walks the ids from kBreakDown to kRefine, so a button numbered outside that range would go
    // unnoticed. kFirstCard lies among them but is no button.
    std::vector<int> shownButtons() const {
        std::vector<int> ids;
        for (int id = PropOperateView::kBreakDown; id <= PropOperateView::kRefine; ++id) {
            if (id != PropOperateView::kFirstCard && isShown(window(MODULE_PROP_CHECK).get(id))) {
                ids.push_back(id);
            }
        }
        return ids;
    }
};

TEST_F(PropOperateViewTest, OffersWhatFitsTheProp) {
    enterTown(veteran());
    using enum PropOperateView::ViewId;
    // Pairs of rows pin the level limits from both sides: the legendary hammer gains kRiseStar
    // between 39 and 40, the plain ring gains kIntensify between 11 and 12.
    const struct {
        E_PROPS_TYPE kind;
        int typeId;
        int heroLevel;
        std::vector<int> buttons;
    } cases[] = {
        {kPropsEquip, kWornHammer, 50, {kTakeOff, kBreakDown, kInlayGems, kIntensify, kRefine}},
        {kPropsEquip, kLegendaryHammer, 40, {kPutOn, kBreakDown, kInlayGems, kIntensify, kRefine, kRiseStar}},
        {kPropsEquip, kLegendaryHammer, 39, {kPutOn, kBreakDown, kInlayGems, kIntensify, kRefine}},
        {kPropsEquip, kPlainRing, 12, {kPutOn, kBreakDown, kInlayGems, kIntensify}},
        {kPropsEquip, kPlainRing, 11, {kPutOn, kBreakDown, kInlayGems}},
        {kPropsItem, kPotion, 50, {kUse, kSell}},
        {kPropsItem, kPurse, 50, {kUse}},
        {kPropsSundry, kOre, 50, {kSell}},
        {kPropsSundry, kToken, 50, {kExchange}},
        {kPropsSundry, kBone, 50, {kFeedPet, kSell}},
        {kPropsSundry, kHorn, 50, {kChat}},
        {kPropsSundry, kRuby, 50, {kConvertGem, kBlendGem, kSell}},
    };
    for (const auto& [kind, typeId, heroLevel, buttons] : cases) {
        veteran().set(kAttrLevel, heroLevel);
        // The level changes on the server, and the client has to hear of it before the dialog
        // works out its buttons.
        stepSeconds(0.1f);
        // The dialog of the previous case is not closed first, so its buttons have to be hidden
        // again as well.
        openDialog(kind, typeId);
        EXPECT_THAT(shownButtons(), UnorderedElementsAreArray(buttons)) << typeId << " at level " << heroLevel;
    }
    screenshot("prop_gem");
}

TEST_F(PropOperateViewTest, UsingAPurseLowersTheStackAndTheLastOneClosesTheDialog) {
    pack({{kPropsItem, kPurse, 2}});
    veteran().set(kAttrGold, 0);
    enterTown(veteran());
    open(MODULE_BACKPACK);
    // The purse is the only loose prop, hence index 0.
    tapItem(Backpack::kGrid, 0);
    screenshot("prop_item");

    tap(PropOperateView::kUse);
    const auto sent = requests<MSG_USE_ITEM>();
    ASSERT_THAT(sent, SizeIs(1));
    EXPECT_EQ(sent[0].paid, 0);
    // One of the two purses is left, and its 1000 gold is the whole balance because the gold was
    // set to 0.
    EXPECT_THAT(texts(window(MODULE_PROP_CHECK)), Contains("1"));
    EXPECT_TRUE(isOpen(MODULE_GAIN_PROP_EFFECT));
    EXPECT_EQ(LogicHeroData::getSingleton()->gold, 1000u);

    tapText("Use");
    waitUntilClosed(MODULE_PROP_CHECK);
}

TEST_F(PropOperateViewTest, RefusalsSendNothingAndLeaveItOpen) {
    // Both the gem and the full stamina are set before the login, so the client starts out with
    // them.
    piece(kLegendaryHelm).attribute.gamData[0] = kRuby;
    veteran().set(kAttrStamina, LogicHeroData::kStaminaCap);
    enterTown(veteran());

    openDialog(kPropsItem, kElixir);
    tap(PropOperateView::kUse);
    openDialog(kPropsEquip, kSword);
    tap(PropOperateView::kPutOn);
    // Lowered only now, so that the two refusals above cannot come from the level.
    veteran().set(kAttrLevel, 9);
    stepSeconds(0.1f);
    openDialog(kPropsItem, kRoyalChest);
    tapText("Open");
    EXPECT_THAT(toasts(), ElementsAre(HasSubstr("stamina is already full"), HasSubstr("another career"),
                                      HasSubstr("level is too low")));

    openDialog(kPropsEquip, kLegendaryHelm);
    tap(PropOperateView::kBreakDown);
    // An exact match: the message has an OK and no button to go on regardless.
    EXPECT_THAT(texts(dialog()), ElementsAre(HasSubstr("Take the gems out"), "OK"));
    tapText("OK");

    EXPECT_THAT(requests<MSG_USE_ITEM>(), IsEmpty());
    EXPECT_THAT(requests<MSG_INSTALL_EQUIP>(), IsEmpty());
    EXPECT_THAT(requests<MSG_DECOMPOSE_EQUIP>(), IsEmpty());
    EXPECT_TRUE(isOpen(MODULE_PROP_CHECK));
}

TEST_F(PropOperateViewTest, AChestIsOpenedWithOrWithoutPaying) {
    veteran().set(kAttrGold, 5000);
    enterTown(veteran());
    openDialog(kPropsItem, kArmouryChest);
    // Three answers lead to two requests. Declining still opens the chest with paid 0, the first
    // payment sends paid 1, and the second sends nothing and brings up the quick buy instead.
    for (const char* answer : {"Don't pay", "Pay gold", "Pay gold"}) {
        tapText("Open");
        screenshot("prop_pay_question");
        tapText(answer);
        // The server's answer has to be in before the next question is opened.
        stepSeconds(0.2f);
    }
    const auto sent = requests<MSG_USE_ITEM>();
    ASSERT_THAT(sent, SizeIs(2));
    EXPECT_EQ(sent[0].paid, 0);
    EXPECT_EQ(sent[1].paid, 1);
    EXPECT_TRUE(isOpen(MODULE_QUICK_BUY));
}

TEST_F(PropOperateViewTest, AQuestionGoesWithTheWindow) {
    enterTown(veteran());
    openDialog(kPropsItem, kRoyalChest);
    tapText("Open");
    EXPECT_THAT(texts(dialog()), Contains("Pay diamonds"));
    // Closed through the manager because the question is still up. It must not outlive the dialog
    // whose prop it asks about.
    ModuleManager::getSingleton()->closeModule(MODULE_PROP_CHECK);
    waitUntil([&] { return !hasDialog(); });
}

TEST_F(PropOperateViewTest, SellingAndBreakingDownNameTheirReturn) {
    pack({{kPropsItem, kPotion, 5}, {kPropsEquip, kPlainRing, 1}});
    enterTown(veteran());

    openDialog(kPropsItem, kPotion);
    tap(PropOperateView::kSell);
    // The whole stack is offered at once: 5 × 20 = 100, and the request has to carry the same
    // count of 5.
    EXPECT_THAT(texts(dialog()), Contains("Take 100 gold for 5 × Minor Stamina Potion?"));
    tapText("OK");
    waitUntilClosed(MODULE_PROP_CHECK);
    const auto sold = requests<MSG_SELL_ITEM>();
    ASSERT_THAT(sold, SizeIs(1));
    EXPECT_EQ(sold[0].count, 5);

    openDialog(kPropsEquip, kPlainRing);
    tap(PropOperateView::kBreakDown);
    EXPECT_THAT(texts(dialog()), Contains("Break down Plain Militia Ring? You get back 150 gold, [Iron Ore] x1."));
    tapText("OK");
    waitUntilClosed(MODULE_PROP_CHECK);
    EXPECT_THAT(requests<MSG_DECOMPOSE_EQUIP>(), SizeIs(1));
}

} // namespace
