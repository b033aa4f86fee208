/*
 * Joins a chance, a condition and a state into one rule. Check isValid before start or doUpdate,
 * which use the state without a null test.
 */
#include "landbattle/ai/aibase/AIDecision.h"

#include "landbattle/ai/aibase/AICondition.h"
#include "landbattle/ai/aibase/AIState.h"
#include "util/Random.h"

namespace {

constexpr float kEndCheckInterval = 0.1f;

} // namespace

bool AIDecision::isValid() const {
    return m_condition && m_state && m_state->isValid();
}

bool AIDecision::isInRate() {
    m_lastRoll = randomBelow(100);
    // Strictly less, so a rate of 0 fails even on a roll of 0.
    return m_lastRoll < m_rate;
}

bool AIDecision::isReachCondition() const {
    return m_condition && m_condition->evaluate();
}

void AIDecision::start() {
    m_state->start();
}

void AIDecision::doUpdate(float dt) {
    m_state->update(dt);
}

bool AIDecision::isOver(float dt) {
    if (!m_state) {
        return true;
    }
    if (m_endCondition) {
        // isOver itself advances this clock, so call it once a frame. The interval also limits how
        // often an interrupt condition rolls its chance.
        m_endCheckTime += dt;
        if (m_endCheckTime >= kEndCheckInterval) {
            m_endCheckTime = 0;
            if (m_endCondition->evaluate()) {
                return true;
            }
        }
    }
    return m_state->isOver();
}
