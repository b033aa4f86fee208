/*
 * Passes both calls on to the owning context, which keeps the list of ticked objects.
 */
#include "app/GameObject.h"

#include "app/GameContext.h"

void GameObject::registerUpdate() {
    if (m_owner) {
        m_owner->registerUpdate(this);
    }
}

void GameObject::unRegisterUpdate() {
    if (m_owner) {
        m_owner->unRegisterUpdate(this);
    }
}
