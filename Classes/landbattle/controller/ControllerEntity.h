// The state machine of one land entity: it decides by priority which state may follow which, and takes the entity
// between air, ground and death. By itself it serves an entity that is moved from outside.
#pragma once

#include "engine/core/Object.h"
#include "landbattle/entity/EntityTypes.h"

#include <memory>

class CSkill;
class LandEntity;
class LandEntityState;
class LandStateSkill;

// The entity owns its controller, which hands itself over as it is built: see LandEntity::attachController.
class ControllerEntity : public engine::Object {
public:
    explicit ControllerEntity(LandEntity* entity);
    ControllerEntity(const ControllerEntity&) = delete;
    ~ControllerEntity() override;

    LandEntity* getEntity() const { return m_entity; }
    // Whether the server is told of the entity's moves, stops and turns.
    bool reportsMoves() const { return m_reportMoves; }
    void setReportMoves(bool report) { m_reportMoves = report; }
    // Tells the server again where the entity is and which way it runs, when it reports its moves: the server keeps
    // only where the last leg began, which is all that it can tell whoever comes to see the entity later.
    void reportLeg() const;

    // The entity's tick calls both.
    void initialize();
    void update(float dt) override;
    // Another controller takes over, or the entity is being destroyed.
    virtual void unAttach() {}

    // Requests. A state that is accepted begins with the next update.

    // False also when it already runs that way.
    virtual bool run(float dx, float dy);
    virtual bool idle();
    virtual bool skill(CSkill* skill, unsigned serial, bool report);
    virtual bool stiff(float seconds);
    virtual bool dizzy(float seconds);
    virtual bool dead();
    virtual bool victory();
    bool fly();
    bool bounce();
    bool layDead();
    // These two wait until the entity is on the ground.
    void win() { m_victoryPending = true; }
    void relive() { m_revivePending = m_dead; }
    void stopSkill();
    // Dead without dying: ready to be removed, at once or when its cast ends.
    void onDisapper();
    void setDirection(bool faceRight);
    float makeFrameStop(float seconds);
    float makeFrameShake(float seconds);

    // Stops the present state and leaves none.
    void reset();
    // Gives an entity without a state one at once: it stands, or lies if it is dead.
    void resume();
    // Drops the animations that the states keep, and shows the present state anew.
    void refreshLook();
    // Of the present state, on coming into a scene.
    void resumeLook();

    EntityStateType getStateType() const;
    bool isInFixState(EntityStateType type) const { return !m_pending && getStateType() == type; }
    bool isCasingMoveInSkillState() const;
    bool isDead() const { return m_dead; }

protected:
    // Before the first update.
    virtual void lazyInitialize() {}
    // `from` may be null.
    virtual void onStateChange(const LandEntityState* /*from*/, const LandEntityState* /*to*/) {}

    bool changeState(LandEntityState& state);
    // A blow has staggered the entity: on the ground, or in the air, where it flies on.
    virtual void onStaggered();
    // Where a blow staggers this client's hero or a monster that it drives, on the ground or in the air, or where the
    // monster dies, the others are told that it stops there, facing the way that the blow turned it.
    void reportReel() const;
    // Runs without reporting.
    bool doRun(float dx, float dy);
    bool isCurrentOver() const;

    // For the combo of normal attacks.
    bool isAttackState(const LandEntityState* state) const;
    bool isAttacking() const { return isAttackState(m_current); }
    // Ends the present state and stands, at once and without onStateChange.
    void cutToIdle();

private:
    struct States;

    bool request(LandEntityState& state);
    bool requestDeath(LandEntityState& state);
    // False when the entity is not in the air, where a blow would only stiffen it.
    bool takeBlowInAir();
    LandStateSkill* currentSkillState() const;
    void leaveFinishedState();
    void reviveIfLanded();
    void followHeight();
    void stiffInLowFall();
    void startPendingVictory();
    void applyPendingState();
    void countFlyTime(float dt);
    bool isHeldAtLaneEnd(float dx) const;
    void sendLeg(float dx, float dy) const;
    void reportHoldAtLaneEnd();

    LandEntity* m_entity;
    std::unique_ptr<States> m_states;
    LandEntityState* m_current = nullptr;
    LandEntityState* m_pending = nullptr;
    float m_flyTime = 0;
    bool m_initialized = false;
    bool m_reportMoves = false;
    bool m_dead = false;
    bool m_victoryPending = false;
    bool m_revivePending = false;
    bool m_heldAtLaneEnd = false; // as the last leg reported
};
