/*
 * Turns the offset to the master into a step of -1, 0 or 1 on each axis at every update, has
 * AIUtils correct it against the pet's position and speeds, and runs that way, or idles once
 * neither axis needs closing.
 */
#include "landbattle/controller/ControllerPet.h"

#include "landbattle/ai/AIUtils.h"
#include "landbattle/entity/LandEntity.h"

#include <cmath>

namespace {

// It sets off later than it stops, so that it does not twitch at every step of its master.
constexpr float kSetOffDistance = 150;
constexpr float kStopDistance = 80;
constexpr float kDepthDistance = 50;
constexpr float kDiagonalShare = 0.707106f;

float stepToward(float offset, float tolerance) {
    return std::abs(offset) > tolerance ? std::copysign(1.0f, offset) : 0;
}

} // namespace

void ControllerPet::update(float dt) {
    ControllerEntity::update(dt);
    if (!m_master)
        return;
    engine::Point direction = directionToMaster();
    if (direction == engine::Point()) {
        idle();
        return;
    }
    const LandEntity& pet = *getEntity();
    AIUtils::correctDir(direction, pet.getPosition(), pet.getSpeedX(), pet.getSpeedY());
    run(direction.x, direction.y);
}

engine::Point ControllerPet::directionToMaster() const {
    const engine::Point offset = m_master->getPosition() - getEntity()->getPosition();
    // Being idle widens the tolerance along x: at 100 away a standing pet stays put, while a
    // running one keeps going until it is within 80.
    const bool standing = getStateType() == EntityStateType::Idle;
    const engine::Point direction(stepToward(offset.x, standing ? kSetOffDistance : kStopDistance),
                                  stepToward(offset.y, kDepthDistance));
    // (1, -1) becomes about (0.707, -0.707), so a diagonal has length 1 like a straight step.
    return direction.x != 0 && direction.y != 0 ? direction * kDiagonalShare : direction;
}
