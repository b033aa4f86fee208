// One state of a land entity. Its controller starts, ticks and stops it; it plays the animation that fits, says
// whether gravity acts, and knows when it is over.
#pragma once

#include "landbattle/entity/EntityTypes.h"

class LandEntity;

class LandEntityState {
public:
    // From this height on an entity counts as airborne.
    static constexpr float kHeightLimit = 10;
    // An upward force from which it counts as rising.
    static constexpr float kRisingForce = 100;

    LandEntityState(const LandEntityState&) = delete;
    LandEntityState& operator=(const LandEntityState&) = delete;
    virtual ~LandEntityState() = default;

    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isOver() const = 0;
    virtual EntityStateType getStateType() const = 0;
    virtual void doUpdate(float /*dt*/) {}

    // Both return the time by which the state was lengthened.
    virtual float makeFrameStop(float /*seconds*/) { return 0; }
    virtual float makeFrameShake(float /*seconds*/) { return 0; }
    // Any state may interrupt a weak one.
    virtual bool isWeak() const { return false; }
    // The entity's weapon or clothes have changed.
    virtual void refreshLook() {}
    // The entity has come into a scene, and the scene before may have taken its running animation away.
    virtual void resumeLook() {}

    int getPriority() const { return m_priority; }
    void setPriority(int priority) { m_priority = priority; }

protected:
    explicit LandEntityState(LandEntity& entity) : m_entity(entity) {}

    LandEntity& m_entity;

private:
    int m_priority = 0;
};
