/*
 * Gives a new scene the window size that the director reports.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

Scene::Scene() {
    Node::setContentSize(Director::instance().getWindowSize());
}

} // namespace engine
