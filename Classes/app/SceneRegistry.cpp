/*
 * Maps scene ids to factory functions in one shared table.
 */
#include "app/SceneRegistry.h"

#include "app/GameScene.h"

#include <map>

namespace {

std::map<int, SceneRegistry::Factory>& factories() {
    // Built on first use, so registrations running during static initialization find it whatever
    // their order.
    static std::map<int, SceneRegistry::Factory> byId;
    return byId;
}

} // namespace

void SceneRegistry::add(int id, Factory factory) {
    factories()[id] = factory;
}

std::unique_ptr<GameScene> SceneRegistry::create(int id) {
    const auto found = factories().find(id);
    return found != factories().end() ? found->second() : nullptr;
}
