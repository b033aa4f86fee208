/*
 * Steps a node's rotation by whole steps of time, counted from the angle it had at the start.
 */
#include "game/common/TimerRotate.h"

#include "engine/scene/Node.h"

#include <cmath>

engine::ActionPtr TimerRotate::create(float duration, float angleStep, float stepTime) {
    return engine::makeRef<TimerRotate>(duration, angleStep, stepTime);
}

TimerRotate::TimerRotate(float duration, float angleStep, float stepTime)
    : Cloneable(duration), m_angleStep(angleStep), m_stepTime(stepTime) {}

void TimerRotate::startWithTarget(engine::Node* target) {
    Action::startWithTarget(target);
    m_startAngle = target->getRotation();
}

void TimerRotate::update(float) {
    // Steps of 30 degrees every 0.5 seconds give 60 degrees at 1.2 seconds, since trunc(2.4) is 2.
    getTarget()->setRotation(m_startAngle + std::trunc(getElapsed() / m_stepTime) * m_angleStep);
}

void TimerRotate::stop() {
    getTarget()->setRotation(m_startAngle);
    Action::stop();
}
