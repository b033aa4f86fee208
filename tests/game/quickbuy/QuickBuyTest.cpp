/*
 * Covers the two quick-buy windows, the one that sells gold and the one that offers whatever is
 * short at the moment. The cases set the veteran's means, tap through an offer and compare prices,
 * texts and the server's log. The second window is reused from offer to offer, so two cases are
 * about what it keeps: the action behind its confirm button and the listener that is told of it.
 */
#include "app/ui/widget/RollBMFontView.h"
#include "game/common/LoadingDialog.h"
#include "game/common/PriceCheck.h"
#include "game/quickbuy/GameQuickBuy.h"
#include "game/quickbuy/QuickBuyGold.h"
#include "net/messages/ItemMessages.h"
#include "tests/support/GameTest.h"
#include "util/CommonTexts.h"

#include <memory>

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

struct CountingListener final : GameQuickBuy::ClickListener {
    // Counts into a variable of the test, so the number can still be read after the listener has
    // been destroyed.
    explicit CountingListener(int& count) : count(count) {}
    void onClickEnter() override { ++count; }

    int& count;
};

class QuickBuyTest : public GameTest {
protected:
    void openGoldWindow() {
        enterTown(veteran());
        open(MODULE_QUICK_BUY_GOLD);
        awaitAnswer();
    }
    // Returns from the wait at once if no loading dialog is showing. The three steps after it give
    // the window time to take in the answer.
    void awaitAnswer() {
        waitUntil([] { return !LoadingDialogManager::getInstance()->isShowing(); }, 1);
        step(3);
    }
    // Casting to a reference throws if the module is of another type, so a wrong window does not
    // go on as a null pointer.
    GameQuickBuy& quickBuy() { return dynamic_cast<GameQuickBuy&>(*open(MODULE_QUICK_BUY)); }
};

TEST_F(QuickBuyTest, EachPurchaseOfGoldIsListedAndRaisesThePrices) {
    openGoldWindow();
    EXPECT_FALSE(isShown(QuickBuyGold::kHistoryPane));
    screenshot("quick_buy_gold_fresh");
    // Read before buying, since both purchases are expected to bring this same amount.
    const std::string gold = textOf(QuickBuyGold::kGoldForDiamonds);
    const std::int64_t before = veteran().get(kAttrGold);

    tap(QuickBuyGold::kBuyWithDiamonds);
    awaitAnswer();
    tap(QuickBuyGold::kBuyWithGiftGold);
    awaitAnswer();
    // Newest first: the gift gold purchase made second, for 30, stands above the first one, for 10
    // diamonds.
    EXPECT_THAT(texts(window(MODULE_QUICK_BUY_GOLD).child(QuickBuyGold::kHistory)),
                ElementsAre("Paid", "30", "Received", gold, "Paid", "10", "Received", gold));
    EXPECT_EQ(textOf(QuickBuyGold::kDiamondPrice), "20");
    // The bar counts up to the new gold instead of jumping, so its final text is compared three
    // seconds later.
    EXPECT_TRUE(view<RollBMFontView>(ModuleResInfo::kGold)->isRolling());
    stepSeconds(3);
    EXPECT_EQ(textOf(ModuleResInfo::kGold), std::to_string(before + 2 * std::stoi(gold)));
    screenshot("quick_buy_gold");
}

TEST_F(QuickBuyTest, GoldIsNotAskedForWithoutTheMeansAndARefusalKeepsThePrices) {
    // 9 diamonds are one short of the price of 10. Both taps end in a toast and send nothing.
    veteran().set({{kAttrDiamonds, 9}, {kAttrGiftGold, 19}});
    openGoldWindow();
    tap(QuickBuyGold::kBuyWithDiamonds);
    tap(QuickBuyGold::kBuyWithGiftGold);
    EXPECT_THAT(toasts(), ElementsAre(tipText(101), tipText(148)));
    EXPECT_THAT(server().log().received<MSG_QUICK_BUY_GOLD>(), IsEmpty());

    veteran().set(kAttrDiamonds, 10);
    // Has the server refuse a purchase that the client allows. The price must stay at 10, and no
    // third toast may appear.
    server().router().answer<MSG_QUICK_BUY_GOLD>(MSG_QUICK_BUY_GOLD_R{.result = 1});
    step(3);
    tap(QuickBuyGold::kBuyWithDiamonds);
    awaitAnswer();
    EXPECT_THAT(toasts(), SizeIs(2));
    EXPECT_EQ(textOf(QuickBuyGold::kDiamondPrice), "10");
}

TEST_F(QuickBuyTest, TheBarColoursStaminaAndSellsItBelowTheCap) {
    openGoldWindow();
    tap(ModuleResInfo::kBuyStamina);
    EXPECT_THAT(toasts(), ElementsAre(tipText(1762)));

    // Blue at 150, white from 149 down to 5, red below 5. The last entry also leaves the stamina
    // at 149, which the purchase below starts from.
    const std::pair<int, engine::Color3B> colors[] = {
        {150, {0x27, 0x99, 0xf9}}, {4, {0xff, 0, 0}}, {5, engine::kWhite}, {149, engine::kWhite}};
    for (const auto& [stamina, color] : colors) {
        veteran().set(kAttrStamina, stamina);
        step(3);
        EXPECT_EQ(view<RollBMFontView>(ModuleResInfo::kStamina)->getLabel()->getColor(), color) << stamina;
    }

    tap(ModuleResInfo::kBuyStamina);
    settle();
    EXPECT_THAT(textOf(GameQuickBuy::kPrompt), HasSubstr("105 diamonds"));
    EXPECT_TRUE(isShown(GameQuickBuy::kStaminaNote));
    stepSeconds(3);
    screenshot("quick_buy_stamina");
    tap(GameQuickBuy::kConfirm);
    // 149 and the 150 bought make 299, so a purchase may carry the stamina past the cap.
    waitUntil([&] { return textOf(ModuleResInfo::kStamina) == "299"; });
    EXPECT_EQ(veteran().get(kAttrDiamonds), 20'000 - 105);
}

TEST_F(QuickBuyTest, AWindowLeftHiddenKeepsNothingOfItsLastOffer) {
    // 5 diamonds do not pay for the offer of 6, so its confirmation ends in a dialog and the offer
    // stays undone.
    veteran().set({{kAttrDiamonds, 5}, {kAttrGold, 7}});
    enterTown(veteran());
    int told = 0;
    CountingListener listener(told);
    GameQuickBuy& window = quickBuy();
    window.quickBuyEquipIntensify("Buy whetstones?", 6, 1);
    window.setClickListener(&listener);
    tap(GameQuickBuy::kConfirm);
    EXPECT_THAT(texts(dialog()), Contains(clientText(30015)));
    pressBack();

    EXPECT_TRUE(checkGold(7));
    // One more than the veteran's 7 gold brings the same window back, now with an offer of gold.
    // Confirming must follow the new offer and must not tell the listener of the old one.
    EXPECT_FALSE(checkGold(8));
    tap(GameQuickBuy::kConfirm);
    EXPECT_TRUE(isOpen(MODULE_QUICK_BUY_GOLD));
    EXPECT_EQ(told, 0);
    EXPECT_THAT(server().log().received<MSG_EQUIP_UPGRAGE>(), IsEmpty());
}

TEST_F(QuickBuyTest, ConfirmingSendsTheRequestAndTellsAListenerThatStillExists) {
    enterTown(veteran());
    int told = 0;
    for (const bool survives : {true, false}) {
        auto listener = std::make_unique<CountingListener>(told);
        GameQuickBuy& window = quickBuy();
        window.quickBuyEquipRiseStar("Buy shards?", 6, 77);
        window.setClickListener(listener.get());
        if (!survives) {
            // The listener is gone before the tap. The window has to notice that and still send
            // the request, which is why two requests but one call are expected.
            listener.reset();
        }
        tap(GameQuickBuy::kConfirm);
        settle();
    }
    EXPECT_EQ(told, 1);
    ASSERT_THAT(server().log().received<MSG_EQUIP_STAR_LEVELUP>(), SizeIs(2));
    EXPECT_EQ(server().log().received<MSG_EQUIP_STAR_LEVELUP>()[0].equipId, 77);
}

} // namespace
