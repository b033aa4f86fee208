#include "landbattle/entity/LandAnim.h"

#include "battle/action/AnimAction.h"

LandAnim::LandAnim(int effectId) {
    setGravity(false);
    const AnimAction::Ptr anim = AnimAction::createByEffectID(effectId);
    anim->setListener(this);
    runAction(anim);
}

void LandAnim::onActionOver(BattleAction* /*action*/) {
    m_ended = true;
    removeFromParent();
}

void LandAnim::onExit() {
    BattleEntity::onExit();
    if (!m_ended) {
        keepUntilFrameEnd();
    }
}
