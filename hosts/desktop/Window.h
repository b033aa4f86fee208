// A window with a current OpenGL ES 2 context and a stencil buffer, on a display or off screen.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace desktop {

class Window {
public:
    struct Options {
        std::string title = "Quelmarch";
        int width = 960;
        int height = 640;
        // Needs no display and no sound card. SDL_VIDEODRIVER, where it is set, still decides.
        bool offScreen = false;
    };

    // Also tells the director the window's size. Null, with one logged line, when there is no GL context to be had.
    static std::unique_ptr<Window> open(const Options& options);

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // Shows what has been drawn.
    void present();

    // As a phone does with a game in the background: the context goes, and every GL object with it.
    void loseContext();
    // A new context, current, when there is none. The engine builds its GL objects again as they are drawn.
    bool restoreContext();

private:
    Window() = default;
    bool create(const Options& options);

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
};

} // namespace desktop
