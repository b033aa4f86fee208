#include "app/ui/drawable/DrawableManager.h"

#include "engine/core/Immortal.h"

DrawableManager* DrawableManager::getInstance() {
    // Static contexts delete their drawables at exit, in any order.
    static engine::Immortal<DrawableManager> instance;
    return &*instance;
}

void DrawableManager::active() {
    for (auto& [id, container] : m_containers)
        container.activate();
}

void DrawableManager::deactive() {
    for (auto& [id, container] : m_containers)
        container.deactivate();
}
