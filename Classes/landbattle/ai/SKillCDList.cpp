/*
 * Counts each cool-down upwards from its elapsed time until it reaches the total, at which point
 * the skill is ready.
 */
#include "landbattle/ai/SKillCDList.h"

#include <algorithm>

void SKillCDList::doUpdate(float dt) {
    for (SkillCD& cooldown : m_cooldowns) {
        if (cooldown.isRunning()) {
            // Capped at the total: 1.9 of 2 seconds plus 0.5 gives 2, which no longer counts as
            // running.
            cooldown.elapsed = std::min(cooldown.total, cooldown.elapsed + dt);
        }
    }
}

bool SKillCDList::isInCD(unsigned position) const {
    // The range is tested first because position 1 is index 0, and an unknown position must not
    // reach the array.
    return !exists(position) || m_cooldowns[position - kFirstPosition].isRunning();
}

void SKillCDList::setCDTime(unsigned position, float total, float elapsed) {
    if (exists(position)) {
        m_cooldowns[position - kFirstPosition] = {total, elapsed};
    }
}

void SKillCDList::saveCDTime(unsigned position, float elapsed) {
    if (exists(position)) {
        m_cooldowns[position - kFirstPosition].elapsed = elapsed;
    }
}
