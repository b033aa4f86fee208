/*
 * Keeps the hate table current from three sides. Blows come in through addHostility, which chooses
 * a new target at once; time passes in doUpdate, which fades points without choosing again; and a
 * teammate's leaving arrives as an event that removes its entry.
 */
#include "landbattle/ai/HostilityList.h"

#include "landbattle/ai/AIUtils.h"
#include "landbattle/entity/LandEntity.h"
#include "logic/logicBattle/LogicBattle.h"

#include <cmath>

namespace {

constexpr float kDecayInterval = 1;
constexpr float kDecayShare = 0.05f;
constexpr unsigned kLastingPoints = 5; // This much hate never fades.
constexpr float kNoTime = 1e-12f;

} // namespace

HostilityList::HostilityList(LandEntity* owner) : m_owner(owner) {
    m_subscriptions.add(LogicBattle::getSingleton(), LogicBattle::kTeammateLeft,
                        {&HostilityList::onTeammateRemove, this});
}

void HostilityList::addHostility(LandEntity* enemy, unsigned points) {
    pointsOf(enemy) += points;
    // This choice looks at points alone, so it can replace a target that switchTarget picked by
    // range.
    computeTarget();
}

void HostilityList::switchTarget(float range) {
    chooseTarget(
        [&](const LandEntity& enemy) { return !enemy.isDead() && AIUtils::distanceX(m_owner, &enemy) <= range; });
}

bool HostilityList::noTargetInSeconds(float seconds) const {
    // Without the first test, 0 seconds would hold even while the list has entries.
    return std::abs(seconds) >= kNoTime && seconds <= m_emptyTime;
}

void HostilityList::doUpdate(float dt) {
    if (m_entries.empty()) {
        m_emptyTime += dt;
        return;
    }
    m_emptyTime = 0;
    if (m_entries.size() == 1) {
        // A lone enemy keeps its points.
        return;
    }
    m_decayTime += dt;
    if (m_decayTime >= kDecayInterval) {
        // Starting from zero drops any excess, so a frame of 2.5 seconds fades the hate once, not
        // twice.
        m_decayTime = 0;
        decay();
    }
}

// The target stays until hate is next added.
void HostilityList::decay() {
    for (auto& [enemy, points] : m_entries) {
        if (!enemy->isDead() && enemy->getObjectType() == kObjectPlayer && points > kLastingPoints) {
            // Rounding up takes at least one point: 30 loses 2, and 6 loses 1 and then stays at 5.
            points -= static_cast<unsigned>(std::ceil(static_cast<float>(points) * kDecayShare));
        }
    }
}

void HostilityList::onTeammateRemove(const EventEntity& left) {
    remove(dynamic_cast<const LandEntity*>(left.entity));
}
