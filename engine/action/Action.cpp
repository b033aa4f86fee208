/*
 * Keeps the clock of a run and turns elapsed seconds into progress. startWithTarget opens a run,
 * and step adds time and hands over to advance, which by default calls update with the fraction
 * done, or with exactly 1 at the end. step then calls stop and returns the unused time.
 */
#include "engine/action/Action.h"

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/TimeTolerance.h"

#include <algorithm>
#include <typeinfo>

namespace engine {

Action::Action(float duration) : m_duration(std::max(0.0f, duration)) {}

// Only the duration and the tag are copied: the copy is idle, with no target and no time elapsed.
Action::Action(const Action& other) : Object(other), m_duration(other.m_duration), m_tag(other.m_tag) {}

void Action::setDuration(float seconds) {
    m_duration = std::max(0.0f, seconds);
}

void Action::startWithTarget(Node* target) {
    m_target = target;
    m_elapsed = 0;
    m_running = true;
    ++m_run;
}

void Action::stop() {
    m_running = false;
}

void Action::cancel() {
    // Sets the flag itself and does not call stop(), whose overrides may do more.
    m_running = false;
}

void Action::finish() {
    if (m_running)
        stop();
}

ActionPtr Action::clone() const {
    logError("the action {} cannot be cloned", typeid(*this).name());
    return delay(m_duration);
}

ActionPtr Action::reverse() const {
    logError("the action {} cannot be reversed", typeid(*this).name());
    return delay(m_duration);
}

float Action::step(float dt) {
    if (!m_running)
        return 0;
    // The update may stop this action and start it again. It is then running, but under a new
    // number, and stopping it here would end the wrong run.
    const std::uint32_t run = m_run;
    m_elapsed += dt;
    const Advance result = advance(dt);
    if (!result.done || !isStillOn(run))
        return 0;
    stop();
    return result.leftOver;
}

Action::Advance Action::advance(float) {
    if (!isTimeUp()) {
        update(m_elapsed / m_duration);
        return {};
    }
    // With a duration of 1, an elapsed 0.9 and a dt of 0.25, the clock reads 1.15 and 0.15 is left
    // over. Within the tolerance the clock can be slightly short, so it is raised to the duration
    // first. A duration of 0 always comes here, which keeps the division above from dividing by
    // zero.
    m_elapsed = std::max(m_elapsed, m_duration);
    update(1);
    return {isTimeUp(), std::max(0.0f, m_elapsed - m_duration)}; // The update may have lengthened the run.
}

void Action::seek(float progress) {
    if (!m_running)
        return;
    // The clock does not go below 0, but update gets the progress unclamped, so that an eased
    // action can overshoot.
    m_elapsed = std::max(0.0f, progress * m_duration);
    update(progress);
}

bool Action::isTimeUp() const {
    return m_elapsed >= m_duration - kTimeTolerance;
}

} // namespace engine
