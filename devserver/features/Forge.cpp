/*
 * Lets a role improve its equipment for a price, by intensifying it, raising its stars or washing
 * its extra attributes. The first two share `attempt`, which charges through `pay` and then rolls
 * for success, loss or no change. A wash takes two messages: onWash pays and keeps the rolled
 * values with the role, and onWashDecided writes them to the piece or drops them.
 */
#include "devserver/features/Forge.h"

#include "data/EquipPrice.h"
#include "data/EquipRules.h"
#include "data/ForgeRules.h"
#include "data/TableSet.h"
#include "data/records/ForgeRecords.h"
#include "devserver/core/Server.h"
#include "devserver/features/Bag.h"

#include <algorithm>
#include <optional>
#include <random>
#include <utility>

namespace devserver {

namespace {

// Odds are in thousandths, so a row with 250 succeeds one time in four.
constexpr int kOddsTotal = 1000;
// Every fifth intensify level is news for the whole server; so is every star.
constexpr int kAnnouncedLevelStep = 5;

// The one open offer of a role. Another wash replaces it, and an equipId of 0 means that there is
// none.
struct PendingWash {
    std::uint64_t equipId = 0;
    ExtraAttributeInfo rolled{};
};

const FeatureRegistration<Forge> registration(Phase::Belongings);

} // namespace

Forge::Forge(Server& server) : Feature(server) {
    handle(&Forge::onIntensify);
    handle(&Forge::onRiseStar);
    handle(&Forge::onWash);
    handle(&Forge::onWashDecided);
    handle(&Forge::onOpenHole);
    handle(&Forge::onInlay);
    handle(&Forge::onRemoveGem);
    handle(&Forge::onBlend);
    handle(&Forge::onConvert);
}

// Missing materials are paid for in diamonds: if 5 are needed, 3 are there and one costs 10, the
// price rises by 20. A material without a unit price cannot be replaced, so the whole payment is
// refused.
int Forge::pay(Role& role, const EquipPrice& price) {
    std::int64_t diamonds = price.m_diamond;
    for (const auto& [typeId, needed] : price.m_materials) {
        if (const int missing = needed - Bag::count(role, kPropsSundry, typeId); missing > 0) {
            const std::optional<int> unitPrice = forge_rules::materialPrice(typeId);
            if (!unitPrice) {
                return kResultForgeLacksMaterials;
            }
            diamonds += std::int64_t{*unitPrice} * missing;
        }
    }
    // Checked before the diamonds are spent, so that a lack of gold cannot leave the role with
    // half of the price paid.
    if (role.get(kAttrGold) < price.m_gold) {
        return kResultForgeLacksGold;
    }
    if (diamonds > 0 && !role.spend(kAttrDiamonds, diamonds)) {
        return kResultForgeLacksDiamonds;
    }
    if (price.m_gold > 0) {
        role.spend(kAttrGold, price.m_gold);
    }
    for (const auto& [typeId, needed] : price.m_materials) {
        // Takes only what is there, as the rest was covered by diamonds.
        if (const int used = std::min(needed, Bag::count(role, kPropsSundry, typeId)); used > 0) {
            server().feature<Bag>().take(role, {kPropsSundry, typeId, used});
        }
    }
    return kResultOk;
}

// `next` is the row of the level aimed at, and its absence means the top is reached. The price is
// gone whatever the roll. With success odds of 600 and downgrade odds of 200, rolls 0 to 599 raise
// the level, 600 to 799 lower it and 800 to 999 keep it.
int Forge::attempt(Role& role, I32& code, const ForgeLevelRow* next) {
    if (!next) {
        return kResultForgeAtMaximum;
    }
    if (const int refusal = pay(role, equip_rules::forgeCost(*next)); refusal != kResultOk) {
        return refusal;
    }
    const int roll = std::uniform_int_distribution(0, kOddsTotal - 1)(server().random());
    const bool raised = roll < next->successOdds;
    // The remainder is the level within its group of codes. At 0 a fall would slip into the group
    // below, so the level is kept instead.
    const bool canFall = code % EquipAttribute::kLevelsPerCode > 0;
    if (!raised && !(canFall && roll < next->successOdds + next->downgradeOdds)) {
        return kResultForgeLevelKept;
    }
    code = code + (raised ? 1 : -1);
    server().feature<Bag>().refreshEquipment(role);
    return raised ? int{kResultOk} : int{kResultForgeLevelLost};
}

void Forge::onIntensify(Role& role, const MSG_EQUIP_UPGRAGE& request) {
    int result = kResultForgeRefused;
    EquipSaveInfo* piece = Bag::findEquip(role, request.equipId);
    if (piece) {
        I32& code = piece->attribute.intensifyCode;
        result = attempt(role, code, server().tables().findRow<CDatasetUpgradeData>(code + 1));
    }
    role.send(MSG_EQUIP_UPGRAGE_R{.result = result, .equipId = request.equipId});
    // kResultOk can come only from `attempt`, so the piece is known to exist here. Level 10 is
    // announced and level 11 is not.
    if (result == kResultOk &&
        piece->attribute.intensifyCode % EquipAttribute::kLevelsPerCode % kAnnouncedLevelStep == 0) {
        server().broadcast(MSG_EQUIP_UPGRADE_BROADCAST{
            .equipTypeId = piece->typeId, .intensifyCode = piece->attribute.intensifyCode, .playerName = role.name});
    }
}

void Forge::onRiseStar(Role& role, const MSG_EQUIP_STAR_LEVELUP& request) {
    TableSet& tables = server().tables();
    int result = kResultForgeNoStars;
    EquipSaveInfo* piece = Bag::findEquip(role, request.equipId);
    // A piece whose present star code has no row cannot carry stars, which is a different answer
    // from having reached the maximum.
    if (piece && tables.findRow<CDatasetStar_levelupData>(piece->attribute.starCode)) {
        I32& code = piece->attribute.starCode;
        result = attempt(role, code, tables.findRow<CDatasetStar_levelupData>(code + 1));
    }
    role.send(MSG_EQUIP_STAR_LEVELUP_R{.result = result, .equipId = request.equipId});
    if (result == kResultOk) {
        server().broadcast(MSG_EQUIP_STAR_LEVELUP_BROADCAST{
            .equipTypeId = piece->typeId, .starCode = piece->attribute.starCode, .playerName = role.name});
    }
}

// The client waits for an answer and there is no refusal, so a wash that cannot be paid offers the old values.
void Forge::onWash(Role& role, const MSG_EQUIP_REFINE_REQ& request) {
    auto& pending = role.change<PendingWash>();
    const EquipSaveInfo* piece = Bag::findEquip(role, request.equipId);
    // Starts from the present values, so that locked lines, and all lines of an unpaid wash, are
    // offered unchanged.
    pending = piece ? PendingWash{piece->uid, piece->attribute.extraAttribute} : PendingWash{};

    const auto* row = piece ? server().tables().findRow<CDatasetEquipData>(piece->typeId) : nullptr;
    const auto* prices = row ? server().tables().findRow<CDatasetAddition_valueData>(row->requiredLevel) : nullptr;
    if (prices) {
        const auto flags = std::span(request.refine).first(equip_rules::extraAttributes(piece->attribute).size());
        // A flag of 0 locks its line, and the number of locked lines enters into the price. If
        // every line is locked, or there are none, nothing is charged.
        const auto locked = std::ranges::count_if(flags, [](U8 flag) { return flag == 0; });
        const auto price = forge_rules::washPrice(*prices, *row, static_cast<int>(locked));
        const bool paid =
            locked < std::ssize(flags) && pay(role, {.m_gold = price.gold, .m_diamond = price.diamonds}) == kResultOk;
        for (std::size_t line = 0; paid && line < flags.size(); ++line) {
            if (flags[line] != 0) {
                pending.rolled.attributes[line] = server().feature<Bag>().rollExtraAttribute(*row);
            }
        }
    }
    role.send(MSG_EQUIP_REFINE_REQ_R{.offered = pending.rolled});
}

void Forge::onWashDecided(Role& role, const MSG_EQUIP_REFINE_CONFIRM& request) {
    // The offer is taken away whatever the answer, so it can be accepted only once. The piece
    // comes from the offer and is looked up again, as it may have left the bag since.
    const PendingWash pending = std::exchange(role.change<PendingWash>(), {});
    EquipSaveInfo* piece = Bag::findEquip(role, pending.equipId);
    if (piece && request.keep != 0) {
        piece->attribute.extraAttribute = pending.rolled;
        role.send(
            MSG_UPDATE_EQUIP_ATTRIBUTE{.ownerId = role.id(), .equipId = piece->uid, .extraAttribute = pending.rolled});
        server().feature<Bag>().refreshEquipment(role);
    }
}

} // namespace devserver
