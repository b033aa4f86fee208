/*
 * Turns the host's calls into hooks and notifications. Flags make repeated calls do nothing, and
 * they change before the hook runs, so a hook that calls back in is not run again.
 */
#include "engine/scene/Application.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

#include <utility>

namespace engine {

// The scene goes first, so that its exit and cleanup still run before the audio is ended.
Application::~Application() {
    Director::instance().shutDown();
    Audio::instance().end();
}

bool Application::launch() {
    return onLaunch();
}

void Application::enterBackground() {
    if (std::exchange(m_inBackground, true))
        return;
    logInfo("in the background");
    TouchDispatcher::instance().cancelAllTouches(); // Their lifting will not be reported.
    onEnterBackground();
    postNotification(kEventComeToBackground);
}

void Application::enterForeground() {
    if (!std::exchange(m_inBackground, false))
        return;
    logInfo("back in the foreground");
    onEnterForeground();
    postNotification(kEventComeToForeground);
}

void Application::quit() {
    if (std::exchange(m_quit, true))
        return;
    logInfo("the window was closed");
    onQuit();
}

} // namespace engine
