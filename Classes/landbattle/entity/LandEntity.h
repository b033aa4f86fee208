// An actor of the land world: an entity that moves, fights and is hit. A controller runs its states.
#pragma once

#include "battle/BattleEntity.h"
#include "engine/core/RefPtr.h"
#include "landbattle/entity/EntityTypes.h"

#include <memory>
#include <set>
#include <utility>

class AnimAction;
class BufferState;
class ControllerEntity;
class CSkill;

namespace engine {
class Action;
}

class LandEntity : public BattleEntity {
public:
    ~LandEntity() override;

    // Controller

    // Builds a controller for this entity, in place of the present one: `attachController<ControllerNetPlayer>()`.
    template <class Controller, class... Args>
    Controller* attachController(Args&&... args) {
        return engine::makeRef<Controller>(this, std::forward<Args>(args)...).get();
    }
    ControllerEntity* getController() const { return m_controller.get(); }
    // A controller's constructor calls this. The old one is detached and its state stopped.
    void setController(ControllerEntity* controller);
    // Stops the present state and leaves the controller without one.
    void resetController();

    // Requests. Each is false when it is refused, or there is no controller; a new state begins with the next tick.

    // A direction, each part from -1 to 1.
    bool toRun(float dx, float dy);
    bool toIdle();
    virtual bool toSkill(CSkill* skill, unsigned serial, bool report);
    bool toStiff(float seconds);
    bool toDizzy(float seconds);
    bool toDead();
    void toLive();
    void toStopSkill();
    void toVictory();
    // Only while it stands or runs, and may turn; setDir turns it whatever it does.
    void setDirection(bool faceRight);
    // Both freeze the animation and the physics, and return the time that was granted.
    float toFrameStop(float seconds);
    float toFrameShake(float seconds);

    EntityStateType getStateType() const;
    bool isInState(EntityStateType type) const { return getStateType() == type; }
    // In that state, and not about to leave it.
    bool isInFixState(EntityStateType type) const;
    bool isDead() const;

    // Animations

    virtual int getActionAnimId(EAction action) const = 0;
    // Also takes a skill's action id: `getActionAnim(EAction(row.actionId))`.
    virtual engine::RefPtr<AnimAction> getActionAnim(EAction action) const;
    engine::RefPtr<engine::Action> getActionAnimLoop(EAction action) const;
    virtual int getDeadSoundID() const { return 0; }

    void setDisplayShadow(bool shown);
    // Plays an effect once at its feet.
    void addEffect(int effectId, int z);
    // The parent of buff and hit effects. It shares the entity's space.
    engine::Node* getEffectNode() const { return m_effectNode.get(); }

    // Fighting

    // Asked of the attacker.
    virtual bool checkAttack(LandEntity* target, CSkill* skill) const;
    virtual bool checkCastSkill(CSkill* /*skill*/) const { return true; }
    // Blows of many different casts on a grounded entity make it invincible for a moment.
    void addHitCount(int hitId);
    void addSkillBufferTrigger(int skillId);
    BufferState& getBufferState() const { return *m_bufferState; }

    virtual void onStandUp();
    virtual void onFlyTimeOut() {}
    virtual void onDead() {}

    bool isHero() const;
    int getSide() const { return m_side; }
    void setSide(int side) { m_side = side; }
    // Points a second at full deflection.
    float getSpeedX() const { return m_speedX; }
    float getSpeedY() const { return m_speedY; }
    void setSpeed(float speedX, float speedY);
    // Its death, last skill or disappearance has played to the end.
    bool isReadyToRemove() const { return m_readyToRemove; }
    void setReadyToRemove(bool ready) { m_readyToRemove = ready; }
    // A local blow would have killed it, and the server has not spoken yet. Storing a positive HP clears the mark.
    bool isHpFloored() const { return m_hpFloored; }
    void setHpFloored(bool floored) { m_hpFloored = floored; }
    bool acceptsBuffers() const { return m_acceptBuffers; }
    bool canTurn() const { return m_canTurn; }
    bool canBeDizzy() const { return m_canBeDizzy; }
    virtual bool showsDizzyEffect() const { return true; }

    void doUpdate(float dt) override;
    void onEnter() override;

protected:
    LandEntity();

    // The speed along the screen; that in depth follows from it.
    void setGroundSpeed(float speed);
    int resolveActionId(EAction action) const;

    bool m_acceptBuffers = true;
    bool m_canTurn = true;
    bool m_canBeDizzy = true;
    bool m_hitCountEnabled = true;

private:
    void clearHitIds();

    engine::RefPtr<engine::Node> m_effectNode;
    engine::RefPtr<engine::Node> m_shadow;
    engine::RefPtr<ControllerEntity> m_controller;
    std::unique_ptr<BufferState> m_bufferState;
    int m_side = kSideHero;
    float m_speedX = 400;
    float m_speedY = 270;
    bool m_readyToRemove = false;
    bool m_hpFloored = false;
    std::set<int> m_hitIds;
    float m_hitIdTime = 0;
};
