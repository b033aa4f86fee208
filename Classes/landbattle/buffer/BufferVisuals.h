// Where buffs, triggers and blows put their effects on an entity.
#pragma once

#include "engine/core/Geometry.h"

class LandEntity;

namespace BufferVisuals {

// Within the entity's effect node.
inline constexpr int kOneShotZ = 900;

// Half-way up the figure, in its own space.
engine::Point middleOf(const LandEntity& entity);
// Once; effect 0 is none.
void playAtFeet(LandEntity& entity, int effectId);

} // namespace BufferVisuals
