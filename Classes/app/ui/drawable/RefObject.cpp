/*
 * Lends idle objects out by comparing each object's stamp with the container's generation.
 */
#include "app/ui/drawable/RefObject.h"

RefObject::~RefObject() {
    if (m_container)
        m_container->remove(this);
}

void RefObject::setContainer(RefContainer* container) {
    if (container == m_container || !container->m_active)
        return;
    // Leaving first keeps the object in one list at most.
    if (m_container)
        m_container->remove(this);
    m_container = container;
    // A new member counts as handed out in this generation: joining at 1, it can be found only
    // after `deactivate` makes the generation 2, and being found then stamps it 2.
    m_stamp = container->m_generation;
    container->m_objects.push_back(this);
}

void RefContainer::deactivate() {
    m_active = false;
    ++m_generation;
}

RefObject* RefContainer::getRefObject(const GameContext* context, std::string_view key) {
    if (!m_active)
        return nullptr;
    for (RefObject* object : m_objects) {
        if (object->m_stamp != m_generation && object->m_key == key && object->getRefContext() == context &&
            !object->isUsed()) {
            object->m_stamp = m_generation;
            object->onRecycled();
            return object;
        }
    }
    return nullptr;
}

void RefContainer::remove(RefObject* object) {
    if (std::erase(m_objects, object) > 0)
        object->m_container = nullptr;
}
