// What the player would lose by leaving the battlefield now.
#pragma once

namespace LeftBehind {

// A treasure chest, or the like, that is still unbroken.
bool hasTreasure();
// A drop other than an orb.
bool hasLoot();

} // namespace LeftBehind
