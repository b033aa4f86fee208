/*
 * Works out a piece's total attributes, forging costs, sale price and unbinding cost from table
 * rows and the piece's own record. Forge codes link the two: they name rows of the intensify and
 * star tables, which supply both the gains and the refunds. Attributes go through one column table
 * that ties each member to its extra attribute type and its gem attribute, and the sums saturate.
 * A missing forge or gem row adds nothing and does not fail the calculation.
 */
#include "data/EquipRules.h"

#include "data/TableSet.h"
#include "data/records/ForgeRecords.h"
#include "data/records/PropRecords.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace equip_rules {
namespace {

constexpr int kForgeColorPlace = 100'000;
constexpr int kUnbindColorPlace = 1000;
constexpr int kGemLevels = 10;
constexpr int kUnbindCostPerGem = 10; // times the square of its level

// One attribute, as an extra attribute and as a gem name it.
struct AttributeColumn {
    int BaseAttributes::*value;
    EDT_ATTRIBUTE type;
    GemAttribute gem;
};

// Forging walks all of these columns, while extra attributes and gems search them by their own
// key. An attribute without a column here is left out by all three.
constexpr auto kColumns = std::to_array<AttributeColumn>({
    {&BaseAttributes::hp, kAttrMaxHp, GemAttribute::Hp},
    {&BaseAttributes::mp, kAttrMaxMp, GemAttribute::Mp},
    {&BaseAttributes::critical, kAttrCritical, GemAttribute::Critical},
    {&BaseAttributes::attack, kAttrAttack, GemAttribute::Attack},
    {&BaseAttributes::defence, kAttrDefence, GemAttribute::Defence},
    {&BaseAttributes::hit, kAttrHit, GemAttribute::Hit},
    {&BaseAttributes::dodge, kAttrDodge, GemAttribute::Dodge},
    {&BaseAttributes::mpRecovery, kAttrMpRecovery, GemAttribute::MpRecovery},
});

// Saturates, since an amount may come from the wire.
void raise(int& value, int amount) {
    using Limits = std::numeric_limits<int>;
    // The sum is made in 64 bits, so it cannot overflow before it is clamped: 2147483647 plus 1
    // stays 2147483647.
    value = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{value} + amount, Limits::min(), Limits::max()));
}

template <class Record>
void addForgeGains(BaseAttributes& total, const BaseAttributes& base, TableSet& tables, int code) {
    // A remainder of 0 means level 0, which gains nothing, so neither that nor a negative code is
    // looked up.
    const Record* level = code % EquipAttribute::kLevelsPerCode > 0 ? tables.findRow<Record>(code) : nullptr;
    if (!level) {
        return;
    }
    for (const AttributeColumn& column : kColumns) {
        // Gains are computed on the type's own value and not on the running total, so intensifying
        // and stars do not compound. An attribute that the type lacks is not raised.
        if (base.*column.value > 0) {
            raise(total.*column.value, level->gainOn(base.*column.value));
        }
    }
}

void addGem(BaseAttributes& total, const CDatasetSundriesData& gem) {
    const auto column = std::ranges::find(kColumns, gem.gemAttribute, &AttributeColumn::gem);
    if (column != kColumns.end()) {
        raise(total.*column->value, gem.gemValue);
    }
}

template <class Record>
void addForgeRefund(EquipPrice& price, TableSet& tables, const CDatasetEquipData& row, int reached) {
    // Sums the rows of all levels, not just the last: a piece at level 2 gets back levels 0, 1 and
    // 2. A level without a row is skipped.
    for (int level = 0; level <= reached; ++level) {
        if (const auto* levelRow = tables.findRow<Record>(forgeCode(row, level))) {
            EquipPrice refund = forgeCost(*levelRow);
            // Only gold and materials come back; diamonds are cleared before the sum.
            refund.m_diamond = 0;
            price += refund;
        }
    }
}

} // namespace

int forgeCode(const CDatasetEquipData& row, int level) {
    // Colour 2 starts at 200000. The level must stay below `kLevelsPerCode`, or the code names a
    // row of the next required level.
    return row.color * kForgeColorPlace + row.requiredLevel * EquipAttribute::kLevelsPerCode + level;
}

EquipSaveInfo plainPiece(const CDatasetEquipData& row) {
    // One code serves both tables, since they are keyed alike.
    const int code = forgeCode(row, 0);
    return {.typeId = row.id,
            .location = PropLocation::Bag,
            .attribute = {.intensifyCode = code, .starCode = code, .openHoles = row.gemHoles}};
}

// The span points into `piece` and must not outlive it. The same holds for `openHoles`.
std::span<const AttrTypeValueSSB> extraAttributes(const EquipAttribute& piece) {
    const auto& all = piece.extraAttribute.attributes;
    return {all.data(), wire::boundedCount(piece.extraAttributeCount, all.size())};
}

std::span<const I32> openHoles(const EquipAttribute& piece) {
    return {piece.gamData.data(), wire::boundedCount(piece.openHoles, piece.gamData.size())};
}

void addAttribute(BaseAttributes& attributes, int type, int value) {
    const auto column = std::ranges::find(kColumns, type, &AttributeColumn::type);
    if (column != kColumns.end()) {
        raise(attributes.*column->value, value);
    }
}

BaseAttributes totalAttributes(TableSet& tables, const CDatasetEquipData& row, const EquipAttribute& piece) {
    BaseAttributes total = row.attributes;
    addForgeGains<CDatasetUpgradeData>(total, row.attributes, tables, piece.intensifyCode);
    addForgeGains<CDatasetStar_levelupData>(total, row.attributes, tables, piece.starCode);
    for (const AttrTypeValueSSB& extra : extraAttributes(piece)) {
        addAttribute(total, extra.type.get(), static_cast<std::int32_t>(extra.value.get()));
    }
    // Ids of 0 or less are skipped without a lookup, and a gem that has no row is ignored.
    for (const int gemId : openHoles(piece)) {
        if (const auto* gem = gemId > 0 ? tables.findRow<CDatasetSundriesData>(gemId) : nullptr) {
            addGem(total, *gem);
        }
    }
    return total;
}

EquipPrice forgeCost(const ForgeLevelRow& level) {
    EquipPrice cost{.m_gold = level.goldCost, .m_diamond = level.diamondCost};
    for (const SundryStack& material : level.materials) {
        // An unused place, with an id of 0 or less, must not become an entry in the map.
        if (material.id > 0) {
            cost.m_materials[material.id] = material.count;
        }
    }
    return cost;
}

EquipPrice sellPrice(TableSet& tables, const CDatasetEquipData& row, const EquipAttribute& piece) {
    EquipPrice price{.m_gold = row.sellPrice, .m_materials = {{row.sellMaterial.id, row.sellMaterial.count}}};
    // Each refund is added to the row's own price, so a material found in both has its counts
    // summed.
    addForgeRefund<CDatasetUpgradeData>(price, tables, row, piece.intensifyLevel());
    addForgeRefund<CDatasetStar_levelupData>(price, tables, row, piece.starLevel());
    return price;
}

int unbindCost(TableSet& tables, const CDatasetEquipData& row, const EquipAttribute& piece) {
    // Colour 3 with required level 40 reads row 3040. Without a row the whole cost is 0, gems
    // included.
    const auto* costs = tables.findRow<CDatasetUnlock_diamondData>(row.color * kUnbindColorPlace + row.requiredLevel);
    if (!costs) {
        return 0;
    }
    int cost = costs->baseCost + piece.intensifyLevel() * costs->costPerIntensifyLevel +
               piece.starLevel() * costs->costPerStarLevel;
    for (const int gemId : openHoles(piece)) {
        // The last digit of the id is the gem's level: gem 3004 has level 4 and adds 10 * 4 * 4 =
        // 160.
        const int level = gemId > 0 ? gemId % kGemLevels : 0;
        cost += kUnbindCostPerGem * level * level;
    }
    return cost;
}

} // namespace equip_rules
