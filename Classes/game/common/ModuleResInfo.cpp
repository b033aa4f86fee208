/*
 * Fills the currency bar of a window's layout and binds its buy buttons. The amounts are read from
 * LogicHeroData on building and again at each change of the hero's attributes; nothing is stored
 * here, so the bar cannot drift from the hero's data. Counters that the layout lacks are skipped.
 */
#include "game/common/ModuleResInfo.h"

#include "app/ui/base/ViewParent.h"
#include "app/ui/widget/RollBMFontView.h"
#include "game/common/PriceCheck.h"
#include "game/quickbuy/GameQuickBuy.h"
#include "logic/logicHero/LogicAttrib.h"
#include "logic/logicHero/LogicHeroData.h"
#include "util/CommonTexts.h"

#include <algorithm>

namespace {

constexpr int kStaminaOfferText = 60080;
constexpr int kStaminaFullTip = 1762;
constexpr int kLowStamina = 4;

constexpr engine::Color3B kFullStaminaColor{0x27, 0x99, 0xf9};
constexpr engine::Color3B kLowStaminaColor{0xff, 0x00, 0x00};

// Blue from the cap upwards, white from 5 to just below the cap, red at 4 and under.
engine::Color3B staminaColor(int stamina) {
    if (stamina >= LogicHeroData::kStaminaCap) {
        return kFullStaminaColor;
    }
    return stamina > kLowStamina ? engine::kWhite : kLowStaminaColor;
}

// A negative amount cast directly would wrap round to an enormous number; here -1 shows as 0.
std::uint64_t atLeastZero(int amount) {
    return static_cast<std::uint64_t>(std::max(amount, 0));
}

} // namespace

View* ModuleResInfo::barIn(const Views& views) {
    // The stub's gold amount stands in a cell of the bar.
    const View* gold = views.find(kGold);
    // Climbs two levels, from the amount to its cell and from there to the bar. Moving the gold
    // amount to another depth in the layout would make this return the wrong view; a missing step
    // gives null.
    auto* cell = gold ? dynamic_cast<View*>(gold->getParent()) : nullptr;
    return cell ? dynamic_cast<View*>(cell->getParent()) : nullptr;
}

ModuleResInfo::ModuleResInfo(View* root, ModuleID ownerModuleId) : m_views(root) {
    // Comes before the first update, so the stamina counter is already silenced when it receives
    // its first number.
    initViews(ownerModuleId);
    updateRoleResource();
    m_subscriptions.add(LogicAttrib::getSingleton(), LogicAttrib::kHeroAttributesChanged,
                        [this] { updateRoleResource(); });
}

void ModuleResInfo::initViews(ModuleID ownerModuleId) const {
    m_views.onTap(kBuyGold, quickBuyGold);
    m_views.onTap(kBuyStamina, quickBuyEnergy);
    m_views.onTap(kBuyDiamonds, [ownerModuleId] {
        // In the mall's own window the tap does nothing.
        if (ownerModuleId != MODULE_MALL) {
            openRecharge();
        }
    });
    if (auto* stamina = m_views.get<RollBMFontView>(kStamina)) {
        stamina->setRollSound(false);
    }
}

void ModuleResInfo::updateRoleResource() const {
    const auto roll = [this](ViewId id, std::uint64_t amount) {
        if (auto* counter = m_views.get<RollBMFontView>(id)) {
            counter->setNumber(amount);
        }
    };
    const LogicHeroData* hero = LogicHeroData::getSingleton();
    roll(kGold, hero->gold);
    roll(kDiamonds, atLeastZero(hero->diamonds));
    roll(kGiftGold, atLeastZero(hero->giftGold));
    roll(kStamina, atLeastZero(hero->stamina));
    m_views.setTextColor(kStamina, staminaColor(hero->stamina));
}

void ModuleResInfo::quickBuyGold() {
    ModuleBase::open(MODULE_QUICK_BUY_GOLD);
}

void ModuleResInfo::quickBuyEnergy() {
    // At the cap or above, the player gets a tip instead of an offer.
    if (LogicHeroData::getSingleton()->stamina >= LogicHeroData::kStaminaCap) {
        toastTip(kStaminaFullTip);
    } else {
        GameQuickBuy::offerStamina(kStaminaOfferText, true);
    }
}
