// What the cells, slots and cards of the bag's windows draw alike. All of it changes views in place, so it also serves
// the recycled cells of a grid.
#pragma once

#include "data/EquipEnums.h"
#include "game/common/Views.h"

#include <cstdint>
#include <string>
#include <string_view>

struct CDatasetAddition_attributeData;
struct EquipSaveInfo;

inline constexpr E_EQUIP_TYPE kEquipSlots[] = {kEquipWeapon, kEquipHelmet,   kEquipArmour,
                                               kEquipBoots,  kEquipNecklace, kEquipRing};

// The looping arrows of a piece that is better, or worse, than the worn one.
enum ComparisonEffect { kStrongerEffect = 500037, kWeakerEffect = 500040 };

// The icon of an ImageView, in the frame of its grade. An empty path leaves the frame bare.
void showFramedIcon(Views views, int imageId, E_EQUIP_COLOR color, std::string_view iconPath);
// Null empties the row.
void showGemHoles(Views views, int rowId, const EquipSaveInfo* piece);

// The arrow and the size of a difference in fight power; neither for none.
void showFightComparison(Views views, int arrowId, int amountId, int difference);
// The colour mark of the grade in whose band an extra attribute's value lies; empty outside them all.
std::string bandMark(const CDatasetAddition_attributeData& row, std::int64_t value);
// The sound of a tap on a cell.
void playCellSound();
