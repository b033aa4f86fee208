// Something that a GameContext owns and, on request, ticks about 30 times a second.
#pragma once

#include "engine/core/Object.h"

class GameContext;

class GameObject : public engine::Object {
public:
    GameObject() = default;
    GameObject(const GameObject&) = delete;

    // Null until a context has taken the object.
    GameContext* getOwner() const { return m_owner; }

    // Both do nothing without an owner, or when there is nothing to change.
    void registerUpdate();
    void unRegisterUpdate();

    virtual void doUpdate(float /*dt*/) {}
    virtual bool canUpdate() { return true; }

private:
    friend class GameContext;

    GameContext* m_owner = nullptr;
    bool m_registered = false;
};
