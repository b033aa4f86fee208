/*
 * Holds the running scene and drives each frame: time is measured, posted work runs, the scheduler
 * advances and the autorelease pool is drained. A requested pop waits until after all that, so the
 * scene is not ended under the code that asked for it.
 */
#include "engine/scene/Director.h"

#include "engine/action/ActionManager.h"
#include "engine/core/FrameQueue.h"
#include "engine/core/Scheduler.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

#include <chrono>
#include <utility>

namespace engine {

Director& Director::instance() {
    static Immortal<Director> director;
    return *director;
}

Director::Director()
    : m_scheduler(makeRef<Scheduler>()), m_actionManager(makeRef<ActionManager>()),
      m_lastFrameTime(Clock::steadyTime()) {}

void Director::runScene(RefPtr<Scene> scene) {
    endScene();
    m_scene = std::move(scene);
    // Leaves the time spent ending the old scene out of the next frame.
    m_lastFrameTime = Clock::steadyTime();
    if (m_scene)
        m_scene->onEnter();
}

void Director::shutDown() {
    // The scene ends first, so that work it posts on its way out is discarded and objects it
    // autoreleases are drained.
    endScene();
    discardPostedWork();
    Object::drainAutoreleasePool();
}

void Director::endScene() {
    // Cleared even without a scene, so that an old request cannot end the next one.
    m_popRequested = false;
    if (!m_scene)
        return;
    m_scene->onExit();
    m_scene->cleanup();
    m_scene.reset();
}

void Director::stepFrame() {
    measureFrame();
    runPostedWork();
    // Pausing holds back only the scheduler; posted work and the pool go on.
    if (!m_paused)
        m_scheduler->update(m_deltaTime);
    Object::drainAutoreleasePool();
    if (m_popRequested)
        shutDown();
}

void Director::measureFrame() {
    const Clock::Duration now = Clock::steadyTime();
    m_deltaTime = std::chrono::duration<float>(now - std::exchange(m_lastFrameTime, now)).count();
    ++m_frameCount;
}

void Director::drawFrame() {
    Renderer& renderer = Renderer::instance();
    renderer.beginFrame(m_windowSize);
    if (m_scene)
        m_scene->visit(renderer, Transform());
    if (m_showStatistics)
        renderer.drawStats(m_deltaTime);
    renderer.endFrame();
}

// The time spent paused or stopped belongs to no frame.
void Director::resume() {
    if (std::exchange(m_paused, false))
        m_lastFrameTime = Clock::steadyTime();
}

void Director::startLoop() {
    if (!std::exchange(m_looping, true))
        m_lastFrameTime = Clock::steadyTime();
}

} // namespace engine
