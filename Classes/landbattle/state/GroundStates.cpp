#include "landbattle/state/GroundStates.h"

#include "landbattle/entity/LandEntity.h"

#include <cmath>

namespace {

// A run that goes into the depth this fast leaves the facing alone.
constexpr float kTurningDepthSpeed = 250;

} // namespace

void LandStateIdle::start() {
    m_anim.play();
    m_entity.setGravity(true);
}

void LandStateRun::start() {
    m_anim.play();
    m_move.start();
    m_entity.setGravity(true);
}

void LandStateRun::stop() {
    m_anim.stop();
    m_move.stop();
}

void LandStateRun::doUpdate(float /*dt*/) {
    const engine::Point velocity = m_move.getVelocity();
    if (velocity.x != 0 && std::abs(velocity.y) < kTurningDepthSpeed)
        m_entity.setDirection(velocity.x > 0);
}
