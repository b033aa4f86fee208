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
    m_started = true;
    m_entity.runAction(m_played);
}

void StateAnimation::stop() {
    m_started = false;
    if (!isPlaying())
        return;
    m_anim->breakOff();
    m_entity.stopAction(m_played.get());
    m_anim->reset();
}

void StateAnimation::resume() {
    if (m_started && !m_listener && !isPlaying())
        play();
}

// A scene change takes every running action away, also the loop of a figure kept for the next scene, whose state
// still stands; that loop is played again in the new look, or the figure would keep its old one, weaponless.
void StateAnimation::rebuild() {
    const bool wasPlaying = isPlaying() || (m_started && !m_listener);
    stop();
    m_anim.reset();
    m_played.reset();
    if (wasPlaying)
        play();
}
