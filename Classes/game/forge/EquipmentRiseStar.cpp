/*
 * Adapts ForgeWindow to the star scale. Its Style differs from the intensify window's in its flags
 * too: odds and costs are redrawn when the card's effect ends, a price the hero can't pay isn't
 * marked in red, and downgrade odds lose their fraction.
 */
#include "game/forge/EquipmentRiseStar.h"

#include "data/ForgeRules.h"
#include "data/Tables.h"
#include "data/records/ForgeRecords.h"
#include "logic/logicProp/LogicProp.h"

namespace {

const ModuleRegistration<EquipmentRiseStar> registration(MODULE_RASE_STAR);

} // namespace

EquipmentRiseStar::EquipmentRiseStar()
    : ForgeWindow({.layout = 10000023,
                   .topLevel = forge_rules::kTopStarLevel,
                   .firstOddsText = 50042,
                   .shortfallText = 60064,
                   .successEffect = 500031,
                   .failureEffect = 500032,
                   .lineFontSize = 30,
                   .topLevelFontSize = 30,
                   .wholeDowngradeOdds = true,
                   .warnsOfPrice = false,
                   .tipsFollowAnswer = false}) {}

// Star rows come from a table of their own, so codes of the two scales must not be mixed.
const ForgeLevelRow* EquipmentRiseStar::findLevel(int code) const {
    return findRow<CDatasetStar_levelupData>(code);
}

void EquipmentRiseStar::request(std::uint64_t uid) const {
    LogicProp::getSingleton()->reqRiseStar(uid);
}

void EquipmentRiseStar::setUpOffer(GameQuickBuy& offer, std::string_view prompt, int price, std::uint64_t uid) const {
    offer.quickBuyEquipRiseStar(prompt, price, uid);
}

// By this call the piece has been reloaded, so the code is the one after the attempt.
void EquipmentRiseStar::playOnCard(EquipView& card, EquipView::IconEffect effect, int code) const {
    card.playRiseStarEffect(effect, code);
}
