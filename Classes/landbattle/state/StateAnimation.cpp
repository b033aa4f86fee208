#include "landbattle/state/StateAnimation.h"

#include "landbattle/entity/LandEntity.h"

AnimAction& StateAnimation::get() {
    if (!m_anim) {
        m_anim = m_entity.getActionAnim(m_action);
        m_anim->setListener(m_listener);
        m_played = m_listener ? engine::ActionPtr(m_anim) : AnimAction::createLoopCActionByAnim(m_anim);
    }
    return *m_anim;
}

void StateAnimation::play() {
    get();
    m_entity.runAction(m_played);
}

void StateAnimation::stop() {
    if (!isPlaying())
        return;
    m_anim->breakOff();
    m_entity.stopAction(m_played.get());
    m_anim->reset();
}

void StateAnimation::rebuild() {
    const bool wasPlaying = isPlaying();
    stop();
    m_anim.reset();
    m_played.reset();
    if (wasPlaying)
        play();
}
