#include "landbattle/controller/ControllerNetPlayer.h"

#include "landbattle/ai/AIUtils.h"
#include "landbattle/entity/LandEntity.h"
#include "util/MathUtil.h"

void ControllerNetPlayer::update(float dt) {
    ControllerEntity::update(dt);
    const EntityStateType state = getStateType();
    if (!m_target || (state != EntityStateType::Idle && state != EntityStateType::Run))
        return;

    LandEntity& entity = *getEntity();
    const engine::Point speed(entity.getSpeedX(), entity.getSpeedY());
    engine::Point direction;
    if (MathUtil::computeDirection(entity.getPosition(), *m_target, direction, speed)) {
        AIUtils::correctDir(direction, entity.getPosition(), speed.x, speed.y);
        run(direction.x, direction.y);
    } else {
        m_target.reset();
        idle();
    }
}
