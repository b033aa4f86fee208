#include "game/common/RoleFigure.h"

#include "battle/action/AnimAction.h"
#include "util/PlayerUtil.h"

namespace {

enum Pose { kStand = 1, kGreeting = 6 };

AnimAction::Ptr getActionAnim(int career, Pose pose, int weaponId, int fashionId) {
    return AnimAction::createByActionID(PlayerUtil::getRoleBaseAction(career, pose, fashionId),
                                        PlayerUtil::getRoleWeaponAction(career, pose, weaponId, fashionId));
}

} // namespace

RoleFigure::RoleFigure(EDT_CAREER career, int weaponId, int fashionId)
    : m_career(career), m_weaponId(weaponId), m_fashionId(fashionId) {
    stand();
    addShadow();
}

void RoleFigure::stand() {
    stopAllActions();
    runAction(AnimAction::createLoopCActionByAnim(getActionAnim(m_career, kStand, m_weaponId, m_fashionId)));
}

void RoleFigure::greet(After after) {
    const AnimAction::Ptr greeting = getActionAnim(m_career, kGreeting, m_weaponId, m_fashionId);
    greeting->setListener(after == After::Stand ? this : nullptr);
    stopAllActions();
    runAction(greeting);
}
