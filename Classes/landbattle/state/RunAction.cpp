/*
 * Moves an entity by turning the progress of a one-second lap into distance, and repeats that lap
 * for as long as a state needs it. RunMove keeps one such action and changes its velocity in
 * place, without restarting it.
 */
#include "landbattle/state/RunAction.h"

#include "engine/action/Actions.h"
#include "landbattle/buffer/BufferState.h"
#include "landbattle/entity/LandEntity.h"

#include <algorithm>
#include <utility>

namespace {

constexpr float kLapSeconds = 1;

} // namespace

engine::RefPtr<RunAction> RunAction::create(float duration, engine::Point velocity) {
    return engine::makeRef<RunAction>(duration, velocity);
}

void RunAction::startWithTarget(engine::Node* target) {
    BattleAction::startWithTarget(target);
    m_lastProgress = 0;
    active = true;
}

void RunAction::update(float progress) {
    // The progress is noted even while inactive, so a pause is not made up for later. A fall in
    // progress, as from 0.98 to 0.01, counts as no time instead of a step back.
    const float seconds = std::max(progress - std::exchange(m_lastProgress, progress), 0.0f) * getDuration();
    auto* entity = static_cast<LandEntity*>(getTarget());
    if (active && entity)
        entity->setPosition(entity->getPosition() + m_velocity * (seconds * entity->getBufferState().getSpeedFactor()));
}

RunMove::RunMove(LandEntity& entity)
    : m_entity(entity), m_run(RunAction::create(kLapSeconds, {})), m_loop(engine::repeatForever(m_run)) {}

bool RunMove::steer(engine::Point velocity) {
    m_run->setDirection(velocity);
    // After stop() there is no velocity to compare with, so the first call returns true even for a
    // zero velocity.
    return std::exchange(m_velocity, velocity) != velocity;
}

void RunMove::start() {
    m_entity.runAction(m_loop);
}

void RunMove::stop() {
    m_entity.stopAction(m_loop.get());
    // The next start() then stands still until it is steered.
    m_run->setDirection({});
    m_velocity.reset();
}
