/*
 * Adapts ForgeWindow to the intensify scale. The constructor hands over layout, texts, effects and
 * flags as a Style, and the overrides supply the level rows, the server request, the purchase
 * offer and the card's effect when the base class asks for them.
 */
#include "game/forge/EquipmentIntensify.h"

#include "data/ForgeRules.h"
#include "data/Tables.h"
#include "data/records/ForgeRecords.h"
#include "logic/logicProp/LogicProp.h"

namespace {

const ModuleRegistration<EquipmentIntensify> registration(MODULE_INDENTIFY);

} // namespace

EquipmentIntensify::EquipmentIntensify()
    : ForgeWindow({.layout = 10000022,
                   .topLevel = forge_rules::kTopIntensifyLevel,
                   .firstOddsText = 50037,
                   .shortfallText = 60063,
                   .successEffect = 500029,
                   .failureEffect = 500030,
                   .lineFontSize = 30,
                   .topLevelFontSize = 28,
                   .wholeDowngradeOdds = false,
                   .warnsOfPrice = true,
                   .tipsFollowAnswer = true}) {}

// ForgeWindow tests the result for null and then leaves out the level or ends the run.
const ForgeLevelRow* EquipmentIntensify::findLevel(int code) const {
    return findRow<CDatasetUpgradeData>(code);
}

void EquipmentIntensify::request(std::uint64_t uid) const {
    LogicProp::getSingleton()->reqIntensifyEquip(uid);
}

void EquipmentIntensify::setUpOffer(GameQuickBuy& offer, std::string_view prompt, int price, std::uint64_t uid) const {
    offer.quickBuyEquipIntensify(prompt, price, uid);
}

// The upgrade effect takes no level, so the code goes unused.
void EquipmentIntensify::playOnCard(EquipView& card, EquipView::IconEffect effect, int /*code*/) const {
    card.playUpgradeEffect(effect);
}
