// The owner of views, drawables and other game objects. The game, every scene, window and dialog is one.
#pragma once

#include "engine/core/Object.h"
#include "util/WalkList.h"

#include <deque>

class GameObject;

class GameContext : public engine::Object {
public:
    GameContext();
    GameContext(const GameContext&) = delete;
    // Deletes the objects in the order they were added, whoever else still refers to them.
    ~GameContext() override;

    // Takes a fresh object. One that has more than its creator's reference is left alone.
    void addObject(GameObject* object);
    // Deletes an object of this context at once, which is safe during a tick.
    void removeObject(GameObject* object);
    void removeAllObjects();

    void registerUpdate(GameObject* object);
    void unRegisterUpdate(GameObject* object);
    void gameObjectUpdate(float dt);

    bool isSuspended() const { return m_suspended; }
    void setSuspended(bool suspended) { m_suspended = suspended; }

private:
    std::deque<GameObject*> m_objects;
    WalkList<GameObject> m_updated;
    bool m_suspended = false;
};
