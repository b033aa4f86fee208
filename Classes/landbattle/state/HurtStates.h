// What a blow does to an entity: it reels or is dazed on the ground, or it flies.
#pragma once

#include "engine/core/RefPtr.h"
#include "landbattle/state/LandEntityState.h"
#include "landbattle/state/StateAnimation.h"

class BattleEntity;

// Lasts for a time and until the entity has landed, or until it is knocked into the air.
class LandStateStunned : public LandEntityState {
public:
    void start() override;
    void stop() override { m_anim.stop(); }
    bool isOver() const override;
    void doUpdate(float dt) override;
    float makeFrameStop(float seconds) override { return lengthen(m_anim.get().addFrameStop(seconds, false)); }
    float makeFrameShake(float seconds) override { return lengthen(m_anim.get().addFrameShake(seconds, false)); }
    void refreshLook() override { m_anim.rebuild(); }

protected:
    LandStateStunned(LandEntity& entity, EAction action) : LandEntityState(entity), m_anim(entity, action) {}

    bool isCurrent() const { return m_anim.isPlaying(); }
    // For at least that long from now.
    void stun(float seconds);

private:
    float lengthen(float seconds);

    StateAnimation m_anim;
    float m_timeLeft = 0;
};

class LandStateStiff : public LandStateStunned {
public:
    explicit LandStateStiff(LandEntity& entity) : LandStateStunned(entity, kActionHurt) {}

    void stiff(float seconds) { stun(seconds); }
    EntityStateType getStateType() const override { return EntityStateType::Stiff; }
};

class LandStateDizzy : public LandStateStunned {
public:
    explicit LandStateDizzy(LandEntity& entity) : LandStateStunned(entity, kActionDizzy) {}

    // Each of one stay is worth less than the last.
    void dizzy(float seconds);

    void start() override;
    void stop() override;
    EntityStateType getStateType() const override { return EntityStateType::Dizzy; }

private:
    engine::RefPtr<BattleEntity> m_stars;
    int m_count = 0;
};

class LandStateFly : public LandEntityState {
public:
    explicit LandStateFly(LandEntity& entity);

    // Another blow has landed.
    void fly();

    void start() override;
    void stop() override;
    bool isOver() const override;
    EntityStateType getStateType() const override { return EntityStateType::Fly; }
    void doUpdate(float dt) override;
    float makeFrameStop(float seconds) override;
    // Nothing shakes in the air.
    float makeFrameShake(float seconds) override { return makeFrameStop(seconds); }
    void refreshLook() override;

private:
    StateAnimation& riseOrFall();
    void show(StateAnimation& anim);

    StateAnimation m_rise;
    StateAnimation m_fall;
    StateAnimation m_hurt;
    StateAnimation* m_shown = nullptr;
    bool m_hitPending = false;
    float m_hitTime = 0;
};
