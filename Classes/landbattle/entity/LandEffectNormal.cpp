/*
 * Plays one effect animation by its id, building a new action at each entry into the scene. A
 * looping action is left running, while a one-shot reports its end to onActionOver().
 */
#include "landbattle/entity/LandEffectNormal.h"

#include "battle/action/AnimAction.h"

engine::RefPtr<LandEffectNormal> LandEffectNormal::create(int effectId, bool loop) {
    return effectId > 0 ? engine::makeRef<LandEffectNormal>(effectId, loop) : nullptr;
}

LandEffectNormal::LandEffectNormal(int effectId, bool loop) : m_effectId(effectId), m_loop(loop) {
    setGravity(false);
}

void LandEffectNormal::onEnter() {
    BattleEntity::onEnter();
    // Left over if it was taken out of the scene without a clean-up.
    if (m_action) {
        stopAction(m_action.get());
    }
    if (m_loop) {
        m_action = runAction(AnimAction::createLoopCActionByEffectID(m_effectId));
        return;
    }
    const AnimAction::Ptr once = AnimAction::createByEffectID(m_effectId);
    once->setListener(this);
    m_action = runAction(once);
}

void LandEffectNormal::onActionOver(BattleAction* /*action*/) {
    // If the parent held the last reference, this destroys the effect, so no member may be used
    // afterwards.
    removeFromParent();
}
