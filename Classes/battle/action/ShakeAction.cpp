/*
 * Both actions draw a fresh random offset at each step from the same helper. One sends it out as
 * an event, and the other adds it to its node's position.
 */
#include "battle/action/ShakeAction.h"

#include "battle/ShakeEvents.h"
#include "engine/scene/Node.h"
#include "logic/GlobalEventSet.h"
#include "util/Random.h"

namespace {

constexpr float kSpread = 0.1f; // By which a step may exceed the amplitude.

float randomShake(float amplitude) {
    const float size = amplitude * (1 + kSpread * randomFraction());
    return randomBelow(2) == 0 ? -size : size;
}

// With a strength of 10, half progress gives an amplitude of 5, so each shaken axis moves by 5 to
// 5.5 either way. At progress 1 the offset is zero.
engine::Point shakeOffset(float strength, ShakeType type, float progress) {
    const float amplitude = (1 - progress) * strength;
    return {type == ShakeType::Vertical ? 0 : randomShake(amplitude),
            type == ShakeType::Horizontal ? 0 : randomShake(amplitude)};
}

} // namespace

engine::ActionPtr ShakeAction::create(float duration, float strength, ShakeType type) {
    return engine::makeRef<ShakeAction>(duration, strength, type);
}

ShakeAction::ShakeAction(float duration, float strength, ShakeType type)
    : Action(duration), m_strength(strength), m_type(type) {}

void ShakeAction::update(float progress) {
    GlobalEventSet::getSingleton()->fireEvent(GlobalEventSet::kShaking,
                                              EventShaking(shakeOffset(m_strength, m_type, progress)));
}

void ShakeAction::stop() {
    Action::stop();
    GlobalEventSet::getSingleton()->fireEvent(GlobalEventSet::kShakeEnded);
}

engine::ActionPtr ShakeViewAction::create(float duration, float strength, ShakeType type) {
    return engine::makeRef<ShakeViewAction>(duration, strength, type);
}

ShakeViewAction::ShakeViewAction(float duration, float strength, ShakeType type)
    : Action(duration), m_strength(strength), m_type(type) {}

void ShakeViewAction::startWithTarget(engine::Node* target) {
    Action::startWithTarget(target);
    // Taken at the start and not on construction, since the node may have moved in between.
    m_origin = target->getPosition();
}

void ShakeViewAction::update(float progress) {
    // Counted from the origin, so the steps do not add up to a drift. Any other move of the node
    // during the shake is overwritten.
    getTarget()->setPosition(m_origin + shakeOffset(m_strength, m_type, progress));
}

void ShakeViewAction::stop() {
    // Done first, while the action still has its target.
    getTarget()->setPosition(m_origin);
    Action::stop();
}
