// The desktop's frame loop: turns window events into touches, keys and life-cycle calls, and paces the frames.
#pragma once

#include "engine/core/RefPtr.h"
#include "hosts/desktop/KeyMap.h"

#include <functional>

union SDL_Event;

namespace engine {
class Application;
}

namespace desktop {

class TextEntryBox;
class Window;

class Host {
public:
    // The application has been launched.
    Host(Window& window, engine::Application& application);

    // Returns when the window is closed or the scene has ended. `beforeFrame` is for what runs beside the game.
    void run(const std::function<void()>& beforeFrame = nullptr);

    void handleEvent(const SDL_Event& event);
    void runFrame();

private:
    bool isOver() const;
    void close();
    void handleWindowChange(int change);
    void handlePlayEvent(const SDL_Event& event);
    void handleTextEntryEvent(const SDL_Event& event);
    void followTextInput();
    void liftAllFingers();

    Window& m_window;
    engine::Application& m_application;
    KeyMap m_keyMap;
    engine::RefPtr<TextEntryBox> m_textEntry; // Only while text is asked for.
    bool m_closed = false;
};

} // namespace desktop
