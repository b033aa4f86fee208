#include "battle/BattleEntity.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kMaxFlyTime = 4.5f;     // Seconds of rising after which no push lifts the entity.
constexpr float kForceVelRatio = 0.54f; // From a vertical force to points a second.
constexpr float kForceDecayZ = -4100;
constexpr float kForceAirRatio = 0.6f;
constexpr float kFxRecTime = 0.05f; // Seconds in which a horizontal push ramps in.
constexpr float kForceDecayX = -10000;

constexpr float kGroundTolerance = 0.0001f;
constexpr float kWeakestLift = 10;
constexpr float kPercent = 0.01f;

// `change` is negative. The force shrinks by it and stops at 0.
float decayed(float force, float change) {
    return std::copysign(std::max(std::abs(force) + change, 0.0f), force);
}

} // namespace

bool BattleEntity::isOnGround() const {
    return m_height >= 0 && m_height <= kGroundTolerance;
}

void BattleEntity::setResistance(float resistX, float resistZ) {
    m_resistX = resistX;
    m_resistZ = resistZ;
}

void BattleEntity::setForce(float forceX, float forceZ) {
    m_forceXTime = 0;
    const float push = forceX * (1 - m_resistX * kPercent);
    m_forceX = push * m_forceX < 0 ? m_forceX + push : push;

    // The longer a target has been juggled, the less it is lifted.
    const float share = (kMaxFlyTime - m_flyTime) / kMaxFlyTime;
    m_forceZ = share > 0 ? forceZ * share * (1 - m_resistZ * kPercent) : 0;
}

void BattleEntity::updatePhysics(float dt) {
    updateVertical(dt);
    updateHorizontal(dt);
    updateFlyTime(dt);
}

void BattleEntity::updateVertical(float dt) {
    const float pull = dt * kForceDecayZ;
    if (m_forceZ != 0) {
        setHeight(std::max(m_height + m_forceZ * dt * kForceVelRatio, 0.0f));
        if (m_height == 0)
            m_forceZ = 0;
        else
            m_forceZ = m_gravity ? m_forceZ + pull : decayed(m_forceZ, pull);
    } else if (m_gravity && !isOnGround()) {
        if (m_height <= 0)
            setHeight(0);
        else
            m_forceZ = pull;
    }
}

void BattleEntity::updateHorizontal(float dt) {
    if (m_forceX == 0)
        return;
    const bool rampingIn = m_forceXTime < kFxRecTime;
    const float share = rampingIn ? m_forceXTime / kFxRecTime : (isOnGround() ? 1 : kForceAirRatio);
    setPositionX(m_groundPos.x + m_forceX * share * dt);
    if (rampingIn)
        m_forceXTime += dt;
    else if (isOnGround())
        m_forceX = decayed(m_forceX, dt * kForceDecayX);
}

void BattleEntity::updateFlyTime(float dt) {
    if (isOnGround()) {
        m_flyTime = 0;
        if (m_forceZ > 0 && m_forceZ <= kWeakestLift)
            m_forceZ = 0;
    } else if (m_forceZ > 0) {
        m_flyTime += dt;
    }
}
