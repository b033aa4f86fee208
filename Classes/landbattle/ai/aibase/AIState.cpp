/*
 * Runs the clock that bounds every state, around the hooks that give each kind its behaviour. A
 * shared state can be used again because start clears the time and the end flag.
 */
#include "landbattle/ai/aibase/AIState.h"

#include "landbattle/ai/AIUtils.h"
#include "landbattle/entity/LandEntity.h"
#include "util/StringUtil.h"

namespace {

constexpr float kDefaultDuration = 3;

float durationOf(const CDatasetAi_state_nodeData& row) {
    const float seconds = StringUtil::toFloat(row.durationSeconds);
    // A duration of 0, a negative one or text that is no number gives 3 seconds.
    return seconds > 0 ? seconds : kDefaultDuration;
}

} // namespace

// Keeps a reference to the row, which must outlive the state.
AIState::AIState(LandEntity* owner, const CDatasetAi_state_nodeData& row, ControllerEntityAI* controller)
    : AIElement(owner, controller, {row.firstParam}, {row.secondParam}), m_duration(durationOf(row)), m_row(row) {}

void AIState::start() {
    m_elapsed = 0;
    m_over = false;
    // Comes after the reset, so a state may finish itself right at its start.
    onStart();
}

void AIState::update(float dt) {
    m_elapsed += dt;
    // Time is checked first: the update that reaches the duration no longer acts.
    if (m_elapsed >= m_duration) {
        finish();
    } else if (!m_over) {
        doUpdate(dt);
    }
}

LandEntity* AIState::requireTarget() {
    LandEntity* enemy = target();
    if (!enemy) {
        finish();
    }
    return enemy;
}

void AIState::faceTarget() const {
    if (const LandEntity* enemy = target()) {
        m_owner->setDirection(enemy->getPositionX() > m_owner->getPositionX());
    }
}

void AIState::run(engine::Point direction) const {
    AIUtils::correctDir(direction, m_owner->getPosition(), m_owner->getSpeedX(), m_owner->getSpeedY());
    m_owner->toRun(direction.x, direction.y);
}
