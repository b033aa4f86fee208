#include "landbattle/entity/LandAnim.h"

#include "battle/action/AnimAction.h"

#include <utility>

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

// A figure that outlives its scene is cleaned up as it leaves, and keeps its children for the next.
void LandAnim::cleanup() {
    BattleEntity::cleanup();
    if (!std::exchange(m_ended, true)) {
        removeFromParent(false);
    }
}
