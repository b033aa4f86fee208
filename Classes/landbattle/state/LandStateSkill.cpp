/*
 * Carries one cast from request to end. skill() stores what to cast, and start() copies it, reads
 * the skill's timings, plays its action and announces the cast. doUpdate() then keeps a clock that
 * stands still during hit-stops and opens or closes the move window by it. The cast ends when the
 * action runs out or when stop() breaks it off, and both ways go through endCast().
 */
#include "landbattle/state/LandStateSkill.h"

#include "data/records/SkillRecords.h"
#include "landbattle/buffer/BufferState.h"
#include "landbattle/entity/LandEntity.h"
#include "landbattle/skill/CSkill.h"
#include "logic/GlobalEventSet.h"
#include "util/Assert.h"

#include <algorithm>
#include <vector>

namespace {

float secondsOf(int milliseconds) {
    return static_cast<float>(milliseconds) * 0.001f;
}

int nextInstanceKey() {
    static int last = 0;
    return ++last;
}

} // namespace

// Ignored during a cast or without a skill; the earlier request then stays as it was.
void LandStateSkill::skill(CSkill* skill, unsigned serial, bool report) {
    if (m_casting || !skill)
        return;
    m_request.skill = skill;
    m_request.caster = &m_entity;
    m_request.serial = serial;
    m_request.report = report;
}

void LandStateSkill::start() {
    GAME_ASSERT_MSG(!m_action, "the last cast has not ended");
    m_casting = true;
    m_cast = m_request;
    m_cast.instanceKey = nextInstanceKey();
    readTimings(*m_cast.skill->getInfo());

    m_action = m_cast.skill->getAnimAction(&m_entity);
    m_action->setListener(this);
    m_entity.setGravity(false);
    m_entity.runAction(m_action);
    m_entity.setForce(0, 0);
    m_entity.setHeight(0);
    if (m_moveWindow)
        m_move.start();
    GlobalEventSet::getSingleton()->fireEvent(GlobalEventSet::kSkillCast, m_cast);
}

void LandStateSkill::readTimings(const CDatasetSkillData& row) {
    const std::vector<int> window = numbersOf(row.moveWindow);
    m_moveWindow.reset();
    // A row with fewer than two numbers gives no window, and the caster cannot move. 200 and 600
    // become 0.2 to 0.6 seconds.
    if (window.size() >= 2)
        m_moveWindow = Window{secondsOf(window[0]), secondsOf(window[1])};
    // Zero means that the cast never becomes weak.
    m_weakAfter = row.maxDurationMs != 0 ? std::optional(secondsOf(row.maxDurationMs)) : std::nullopt;
    m_elapsed = 0;
    m_stopLeft = 0;
}

void LandStateSkill::doUpdate(float dt) {
    // Only the part of the tick beyond the hit-stop counts: with 0.03 left to stop and a dt of
    // 0.05, the clock advances by 0.02.
    const float stopped = std::min(m_stopLeft, dt);
    m_stopLeft -= stopped;
    m_elapsed += dt - stopped;
    if (m_moveWindow)
        m_move.setActive(m_stopLeft <= 0 && m_moveWindow->start <= m_elapsed && m_elapsed < m_moveWindow->end);
}

float LandStateSkill::makeFrameStop(float seconds) {
    if (!m_action)
        return 0;
    const float granted = m_action->addFrameStop(seconds, true);
    // Halts the move at once; doUpdate() allows it again when the stop has run out.
    m_move.setActive(false);
    m_stopLeft += granted;
    return granted;
}

void LandStateSkill::onActionOver(BattleAction* /*action*/) {
    endCast(false);
}

void LandStateSkill::stop() {
    // Null when the action ended by itself, so the end is not announced a second time. After
    // forceStop() it is still set, and the cast is broken off here.
    if (m_action) {
        m_action->breakOff();
        m_entity.stopAction(m_action.get());
        endCast(true);
    }
    m_entity.getBufferState().clearSkillBuffer();
    if (m_disappearAfterwards)
        m_entity.setReadyToRemove(true);
}

void LandStateSkill::endCast(bool brokenOff) {
    // Must be empty before the next start(), which asserts it.
    m_action.reset();
    m_move.stop();
    m_cast.breakEffects = brokenOff;
    // The cast still counts as running here, so a listener cannot chain another onto it.
    GlobalEventSet::getSingleton()->fireEvent(GlobalEventSet::kSkillEnded, m_cast);
    m_casting = false;
    if (m_disappearAfterwards)
        m_entity.setReadyToRemove(true);
}
