// The states whose animation plays once: hitting the ground, dying and cheering.
#pragma once

#include "battle/action/BattleAction.h"
#include "landbattle/state/LandEntityState.h"
#include "landbattle/state/StateAnimation.h"

// Plays an animation once for each start and counts as over when it no longer runs. The derived
// states choose the action and add their own effects around the shared start(), or replace the
// test for the end. Dying is the exception: it never reports itself over, and uses the end of the
// animation to mark the entity for removal.
class LandStateOneShot : public LandEntityState, private BattleAction::Listener {
public:
    void start() override { m_anim.play(); }
    void stop() override { m_anim.stop(); }
    bool isOver() const override { return !m_anim.isPlaying(); }
    // Plays again only if the animation is still running; a body that has finished falling does
    // not fall a second time.
    void refreshLook() override { m_anim.rebuild(); }

protected:
    // Passing itself as listener is what makes the StateAnimation play once instead of looping.
    LandStateOneShot(LandEntity& entity, EAction action) : LandEntityState(entity), m_anim(entity, action, *this) {}

private:
    // Nothing to do by default, since isOver() asks the animation itself.
    void onActionOver(BattleAction* /*action*/) override {}

    StateAnimation m_anim;
};

class LandStateBounce : public LandStateOneShot {
public:
    explicit LandStateBounce(LandEntity& entity) : LandStateOneShot(entity, kActionBounce) {}

    void start() override;
    bool isOver() const override;
    EntityStateType getStateType() const override { return EntityStateType::Bounce; }
};

// Falls over. Only a revival ends it.
class LandStateDead : public LandStateOneShot {
public:
    explicit LandStateDead(LandEntity& entity, EAction action = kActionDie) : LandStateOneShot(entity, action) {}

    void start() override;
    bool isOver() const override { return false; }
    EntityStateType getStateType() const override { return EntityStateType::Dead; }

private:
    void onActionOver(BattleAction* action) override;
};

// The death of an entity that has come down from the air and lies there already.
class LandStateLayDead : public LandStateDead {
public:
    explicit LandStateLayDead(LandEntity& entity) : LandStateDead(entity, kActionLieDead) {}
};

class LandStateVictory : public LandStateOneShot {
public:
    explicit LandStateVictory(LandEntity& entity) : LandStateOneShot(entity, kActionVictory) {}

    void start() override;
    // The time is zero until start() sets it, so the state counts as over before its first start.
    bool isOver() const override { return m_timeLeft <= 0 || LandStateOneShot::isOver(); }
    EntityStateType getStateType() const override { return EntityStateType::Victory; }
    void doUpdate(float dt) override { m_timeLeft -= dt; }

private:
    float m_timeLeft = 0;
};
