/*
 * Compares what the hero has with a price and, when it falls short, makes the matching offer
 * before answering false. The amount is compared before the offer, so the answer stays false
 * whatever the player does with it, and the caller has to check again on the next try. Nothing is
 * deducted or reserved here.
 */
#include "game/common/PriceCheck.h"

#include "game/mall/ModuleMall.h"
#include "game/quickbuy/GameQuickBuy.h"
#include "logic/logicHero/LogicHeroData.h"
#include "scene/CityScene.h"
#include "util/CommonTexts.h"

#include <utility>

namespace {

constexpr int kGoldOfferText = 50156;
constexpr int kStaminaOfferText = 60065;
constexpr int kLacksGoldTip = 100;

bool checkOrOffer(bool enough, void (*offer)()) {
    if (!enough) {
        offer();
    }
    return enough;
}

} // namespace

bool checkGold(std::int64_t price) {
    // This compares the true values even where the two types differ in signedness; a plain
    // comparison could then turn a negative price into a huge one.
    return checkOrOffer(std::cmp_greater_equal(LogicHeroData::getSingleton()->gold, price), offerGold);
}

bool checkDiamonds(std::int64_t price) {
    return checkOrOffer(LogicHeroData::getSingleton()->diamonds >= price, offerDiamonds);
}

bool checkStamina(int cost) {
    return checkOrOffer(LogicHeroData::getSingleton()->stamina >= cost, offerStamina);
}

bool checkOrTip(bool passed, int tip) {
    if (!passed) {
        toastTip(tip);
    }
    return passed;
}

void offerGold() {
    openGoldOffer();
    // The toast does not depend on the window, so the player learns of the shortage even if none
    // was opened.
    toastTip(kLacksGoldTip);
}

void openGoldOffer() {
    if (auto* window = ModuleBase::open<GameQuickBuy>(MODULE_QUICK_BUY)) {
        window->quickBuyGold(clientText(kGoldOfferText));
    }
}

void offerDiamonds() {
    CityScene::offerRecharge();
}

void offerStamina() {
    GameQuickBuy::offerStamina(kStaminaOfferText, false);
}

void openRecharge() {
    if (auto* mall = ModuleBase::open<ModuleMall>(MODULE_MALL)) {
        mall->showTab(ModuleMall::kRechargeTab);
    }
}
