// Small things that the forge and gem windows do alike.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/RefPtr.h"
#include "game/common/Views.h"

class EquipView;
struct EquipmentGrid;
struct EquipSaveInfo;

// Of an amount that the hero lacks, and of a price that it can pay.
inline constexpr engine::Color3B kShortColor{0xff, 0, 0};
inline constexpr engine::Color3B kPriceColor{0xff, 0xe6, 0x73};

// Fills the view group with a new card.
engine::RefPtr<EquipView> addEquipCard(Views views, int holderId, const EquipSaveInfo& piece);
// Takes the hero's present record of the piece. False, with the grid unchanged, when the hero no longer has it.
bool reloadPiece(EquipmentGrid& piece);
// Once, in place of the view's other effects. The view may be null.
void playViewEffect(View* view, int effectId);
