/*
 * Places the node by a quadratic in the progress, from the position found at the start.
 */
#include "battle/action/AccelerateAction.h"

#include "engine/scene/Node.h"

#include <cmath>

engine::ActionPtr AccelerateAction::create(float duration, engine::Point end, engine::Point velocity) {
    return engine::makeRef<AccelerateAction>(duration, end, velocity);
}

AccelerateAction::AccelerateAction(float duration, engine::Point end, engine::Point velocity)
    : Cloneable(duration), m_end(end), m_velocity(velocity) {}

void AccelerateAction::startWithTarget(engine::Node* target) {
    Action::startWithTarget(target);
    m_start = target->getPosition();
    const engine::Point way = m_end - m_start;
    m_velocity = {std::copysign(m_velocity.x, way.x), std::copysign(m_velocity.y, way.y)};
}

void AccelerateAction::update(float progress) {
    // The part of the way that the velocity does not cover. From 0 to 100 with a velocity of 40 it
    // is 60: at half progress the node is at 20 + 15 = 35, and at 1 on the end point.
    const engine::Point halfAcceleration = m_end - m_start - m_velocity;
    getTarget()->setPosition(m_start + m_velocity * progress + halfAcceleration * (progress * progress));
}
