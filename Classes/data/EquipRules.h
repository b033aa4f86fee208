// What the tables make of a piece of equipment: its attributes, its worth and its costs. The game and the server both
// go by these, each with its own tables; in the game, call them through PropUtil.
#pragma once

#include "data/EquipEnums.h"
#include "data/EquipPrice.h"
#include "data/records/CommonRecords.h"
#include "net/records/ItemRecords.h"

#include <span>

class TableSet;
struct CDatasetEquipData;
struct ForgeLevelRow;

namespace equip_rules {

inline constexpr int kSlotPlace = 10'000'000;
inline constexpr int kCareerPlace = 1'000'000;

constexpr E_EQUIP_TYPE slotOf(int typeId) {
    return typeId > 0 ? static_cast<E_EQUIP_TYPE>(typeId / kSlotPlace) : kEquipNone;
}

constexpr int careerOf(int typeId) {
    return typeId > 0 ? typeId / kCareerPlace % 10 : 0;
}

// The piece's row of the intensify or star table at that level.
int forgeCode(const CDatasetEquipData& row, int level);
// A piece of that type as it is made, in a bag, but with no id, owner or extra attributes.
EquipSaveInfo plainPiece(const CDatasetEquipData& row);

// The counts come from the wire, so these stop at the record's capacity.
std::span<const AttrTypeValueSSB> extraAttributes(const EquipAttribute& piece);
std::span<const I32> openHoles(const EquipAttribute& piece);

// Does nothing for a type that equipment does not have.
void addAttribute(BaseAttributes& attributes, int type, int value);
// With its intensifying, stars, extra attributes and gems.
BaseAttributes totalAttributes(TableSet& tables, const CDatasetEquipData& row, const EquipAttribute& piece);

EquipPrice forgeCost(const ForgeLevelRow& level);
// Its price, and the gold and materials of every forging level up to the present one.
EquipPrice sellPrice(TableSet& tables, const CDatasetEquipData& row, const EquipAttribute& piece);
// In diamonds.
int unbindCost(TableSet& tables, const CDatasetEquipData& row, const EquipAttribute& piece);

} // namespace equip_rules
