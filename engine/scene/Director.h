// Runs the one scene: it steps frames, draws them, and owns the default scheduler and action manager.
#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Geometry.h"
#include "engine/core/Immortal.h"
#include "engine/core/RefPtr.h"

#include <cstdint>

namespace engine {

class ActionManager;
class Scene;
class Scheduler;

class Director {
public:
    static Director& instance();

    // The host sets it before the launch. One point is one pixel.
    Size getWindowSize() const { return m_windowSize; }
    void setWindowSize(Size size) { m_windowSize = size; }

    // The scene is entered at once, in place of any that was running.
    void runScene(RefPtr<Scene> scene);
    // Ends the scene, and with it the host's loop, when this frame is over.
    void popScene() { m_popRequested = true; }
    // Ends the scene now. Not from inside a frame.
    void shutDown();
    Scene* getRunningScene() const { return m_scene.get(); }

    // Advances by the time that has passed on the Clock: posted work, the scheduler, then the autorelease pool.
    void stepFrame();
    // Draws the scene into the window's buffer, which the host then presents.
    void drawFrame();

    // The length of the last frame in seconds, unclamped.
    float getDeltaTime() const { return m_deltaTime; }
    std::uint64_t getFrameCount() const { return m_frameCount; }

    // The seconds between frames that the host aims for.
    float getFrameInterval() const { return m_frameInterval; }
    void setFrameInterval(float seconds) { m_frameInterval = seconds; }

    // While paused, frames are drawn but the scheduler stands still.
    void pause() { m_paused = true; }
    void resume();
    bool isPaused() const { return m_paused; }

    // While stopped, the host neither steps nor draws.
    void stopLoop() { m_looping = false; }
    void startLoop();
    bool isLooping() const { return m_looping; }

    // Frame rate and draw calls, shown in a corner.
    bool isShowingStatistics() const { return m_showStatistics; }
    void setShowStatistics(bool show) { m_showStatistics = show; }

    Scheduler& getScheduler() const { return *m_scheduler; }
    // The director does not step this one: the application does, with a frame time of its choosing.
    ActionManager& getActionManager() const { return *m_actionManager; }

private:
    friend class Immortal<Director>;

    Director();
    void measureFrame();
    void endScene();

    RefPtr<Scheduler> m_scheduler;
    RefPtr<ActionManager> m_actionManager;
    RefPtr<Scene> m_scene;
    Size m_windowSize{960, 640};
    Clock::Duration m_lastFrameTime;
    std::uint64_t m_frameCount = 0;
    float m_deltaTime = 0;
    float m_frameInterval = 1.0f / 60;
    bool m_paused = false;
    bool m_looping = true;
    bool m_popRequested = false;
    bool m_showStatistics = false;
};

} // namespace engine
