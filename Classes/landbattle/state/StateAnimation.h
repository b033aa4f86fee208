// The animation of one of an entity's actions, built when it is first needed and kept for the next time.
#pragma once

#include "battle/action/AnimAction.h"
#include "engine/core/RefPtr.h"
#include "landbattle/entity/EntityTypes.h"

class LandEntity;

class StateAnimation {
public:
    // Loops.
    StateAnimation(LandEntity& entity, EAction action) : m_entity(entity), m_action(action) {}
    // Plays once and tells the listener.
    StateAnimation(LandEntity& entity, EAction action, BattleAction::Listener& listener)
        : m_entity(entity), m_action(action), m_listener(&listener) {}

    AnimAction& get();
    bool isPlaying() const { return m_played && m_played->isRunning(); }
    // From the first frame, also when it is playing.
    void play();
    void stop();
    // Builds it anew from the entity's present look, and goes on playing if it was.
    void rebuild();
    // A loop that was played and not stopped, whose action was taken away, plays again from its first frame.
    void resume();

private:
    LandEntity& m_entity;
    EAction m_action;
    BattleAction::Listener* m_listener = nullptr;
    AnimAction::Ptr m_anim;
    engine::ActionPtr m_played; // The animation itself, or its loop.
    bool m_started = false;     // Played and not stopped by its state, whether or not the action still runs.
};
