// A timed condition of one entity: the base of every buff. BufferHelper adds them and BufferState keeps them.
#pragma once

#include "engine/core/Object.h"

class LandEntity;

class Buffer : public engine::Object {
public:
    // An entity holds one buff of each type. Data-driven buffs take further types from their rows.
    enum BufferType : int {
        kRigid = 2, // takes damage, but is not turned, pushed or stopped
        kPrepareRigid = 3,
        kTail = 4,
        kStartUp = 5,    // has just stood up
        kInvincible = 6, // cannot be attacked
    };

    enum class Category {
        Skill, // ends with its owner's cast
        Ordinary,
        Effect, // a BufferEffect
    };

    Buffer(LandEntity* owner, BufferType type, float seconds, Category category = Category::Ordinary)
        : m_owner(owner), m_remaining(seconds), m_category(category), m_type(type) {}

    void update(float dt) override;
    // As the owner gains and loses it. Neither is called for a buff that only extends a held one.
    virtual void start() {}
    virtual void stop() {}

    LandEntity* getOwner() const { return m_owner; }
    BufferType getType() const { return m_type; }
    Category getCategory() const { return m_category; }
    float getRemaining() const { return m_remaining; }
    void setRemaining(float seconds) { m_remaining = seconds; }
    bool isOver() const { return m_remaining <= 0; }

protected:
    virtual void doUpdate(float /*dt*/) {}

private:
    LandEntity* m_owner;
    float m_remaining;
    Category m_category;
    BufferType m_type;
};
