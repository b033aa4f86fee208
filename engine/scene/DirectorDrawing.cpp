/*
 * Draws a frame by visiting the scene, if there is one, with the statistics after it so they lie
 * on top.
 */
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

void Director::drawFrame() {
    Renderer& renderer = Renderer::instance();
    renderer.beginFrame(m_windowSize);
    if (m_scene)
        m_scene->visit(renderer, Transform());
    if (m_showStatistics)
        renderer.drawStats(m_deltaTime);
    renderer.endFrame();
}

} // namespace engine
