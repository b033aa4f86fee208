// What a trap takes from its victim. The client shows the figure and the server applies it.
#pragma once

// That percentage of the health or mana that the victim has left, softened by its buffs.
constexpr int trapLoss(int value, int percent, float damageFactor) {
    return static_cast<int>(static_cast<double>(value) * percent / 100 * damageFactor);
}
