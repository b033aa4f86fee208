/*
 * Adds to the play-once states what bouncing, dying and cheering do to gravity, force and buffs,
 * and when a bounce or a cheer ends early.
 */
#include "landbattle/state/OneShotStates.h"

#include "landbattle/buffer/BufferState.h"
#include "landbattle/entity/LandEntity.h"
#include "logic/logicBuffer/LogicBufferMgr.h"

namespace {

constexpr float kLongestVictory = 2;

} // namespace

void LandStateBounce::start() {
    m_entity.setGravity(false);
    LandStateOneShot::start();
    m_entity.setForce(0, 0);
}

bool LandStateBounce::isOver() const {
    // A new upward push above 100 ends the bounce before its animation does.
    return LandStateOneShot::isOver() || m_entity.getForceZ() > kRisingForce;
}

void LandStateDead::start() {
    m_entity.setForce(m_entity.getForceX() / 2, 0);
    m_entity.setHeight(0);
    m_entity.setGravity(false);
    LandStateOneShot::start();
    // Comes before clearBuffers(), while the entity still has its buffs.
    LogicBufferMgr::getSingleton()->onBufferDead(&m_entity);
    m_entity.getBufferState().clearBuffers();
}

void LandStateDead::onActionOver(BattleAction* /*action*/) {
    m_entity.setReadyToRemove(true);
}

void LandStateVictory::start() {
    LandStateOneShot::start();
    m_entity.setGravity(true);
    // Caps the cheer at two seconds, however long its animation is.
    m_timeLeft = kLongestVictory;
}
