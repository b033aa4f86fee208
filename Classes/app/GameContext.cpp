#include "app/GameContext.h"

#include "app/Game.h"
#include "app/GameObject.h"

#include <algorithm>
#include <iterator>
#include <utility>

// When it optimises, g++ cannot see that a WalkList which keeps the address of a finished walk has been destroyed.
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif

GameContext::GameContext() {
    Game::addGameContext(this);
}

GameContext::~GameContext() {
    Game::removeGameContext(this);
    removeAllObjects();
}

void GameContext::removeAllObjects() {
    // One at a time, since an object's destructor may remove others.
    while (!m_objects.empty()) {
        GameObject* oldest = m_objects.front();
        m_objects.pop_front();
        unRegisterUpdate(oldest);
        delete oldest;
    }
}

void GameContext::addObject(GameObject* object) {
    if (!object || object->getReferenceCount() != 1) {
        return;
    }
    object->retain();
    object->m_owner = this;
    m_objects.push_back(object);
}

void GameContext::removeObject(GameObject* object) {
    // Short-lived objects are the ones that get removed, and they are near the end.
    const auto found = std::find(m_objects.rbegin(), m_objects.rend(), object);
    if (found == m_objects.rend()) {
        return;
    }
    m_objects.erase(std::next(found).base());
    unRegisterUpdate(object);
    delete object;
}

void GameContext::registerUpdate(GameObject* object) {
    if (!std::exchange(object->m_registered, true)) {
        m_updated.add(object);
    }
}

void GameContext::unRegisterUpdate(GameObject* object) {
    if (std::exchange(object->m_registered, false)) {
        m_updated.remove(object);
    }
}

void GameContext::gameObjectUpdate(float dt) {
    if (m_suspended) {
        return;
    }
    m_updated.forEach([dt](GameObject& object) {
        if (object.canUpdate()) {
            object.doUpdate(dt);
        }
    });
}
