// Standing and running: the states that last until another one takes over.
#pragma once

#include "engine/core/Geometry.h"
#include "landbattle/state/LandEntityState.h"
#include "landbattle/state/RunAction.h"
#include "landbattle/state/StateAnimation.h"

// Leaves the look to m_anim and reports isOver as false, so it ends only when something else
// replaces it. Starting it also turns gravity on.
class LandStateIdle : public LandEntityState {
public:
    explicit LandStateIdle(LandEntity& entity) : LandEntityState(entity), m_anim(entity, kActionIdle) {}

    void start() override;
    void stop() override { m_anim.stop(); }
    bool isOver() const override { return false; }
    EntityStateType getStateType() const override { return EntityStateType::Idle; }
    void refreshLook() override { m_anim.rebuild(); }
    void resumeLook() override { m_anim.resume(); }

private:
    StateAnimation m_anim;
};

// Joins an animation with a RunMove that holds the velocity: run steers it, start and stop switch
// both together.
class LandStateRun : public LandEntityState {
public:
    explicit LandStateRun(LandEntity& entity) : LandEntityState(entity), m_anim(entity, kActionRun), m_move(entity) {}

    // In points a second. False when it runs that way already.
    bool run(engine::Point velocity) { return m_move.steer(velocity); }
    engine::Point getVelocity() const { return m_move.getVelocity(); }

    void start() override;
    void stop() override;
    bool isOver() const override { return false; }
    EntityStateType getStateType() const override { return EntityStateType::Run; }
    // Only turns the entity to its sideways motion. A velocity of (100, 100) turns it, but (100,
    // 250) reaches the depth limit and does not.
    void doUpdate(float dt) override;
    // Rebuilds the animation alone, so the run keeps its velocity.
    void refreshLook() override { m_anim.rebuild(); }
    void resumeLook() override { m_anim.resume(); }

private:
    StateAnimation m_anim;
    RunMove m_move;
};
