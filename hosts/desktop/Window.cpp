#include "hosts/desktop/Window.h"

#include "engine/core/Log.h"
#include "engine/render/GlObject.h"
#include "engine/scene/Director.h"

#include <SDL.h>

#include <string_view>
#include <utility>

namespace desktop {
namespace {

constexpr std::string_view kOffScreenDriver = "offscreen";

// The minor version has to be given: X11 refuses SDL's default.
constexpr std::pair<SDL_GLattr, int> kContextAttributes[] = {
    {SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES},
    {SDL_GL_CONTEXT_MAJOR_VERSION, 2},
    {SDL_GL_CONTEXT_MINOR_VERSION, 0},
    {SDL_GL_RED_SIZE, 8},
    {SDL_GL_GREEN_SIZE, 8},
    {SDL_GL_BLUE_SIZE, 8},
    {SDL_GL_DEPTH_SIZE, 0},
    {SDL_GL_STENCIL_SIZE, 8},
};

// Without a display SDL falls back to drawing off screen, which would leave a player waiting for nothing.
bool fellBackToOffScreen() {
    return SDL_GetHint(SDL_HINT_VIDEODRIVER) == nullptr && SDL_GetCurrentVideoDriver() == kOffScreenDriver;
}

} // namespace

std::unique_ptr<Window> Window::open(const Options& options) {
    std::unique_ptr<Window> window(new Window);
    if (!window->create(options)) {
        engine::logError("cannot open a window with OpenGL ES 2: {}", SDL_GetError());
        return nullptr;
    }
    engine::Director::instance().setWindowSize({static_cast<float>(options.width), static_cast<float>(options.height)});
    return window;
}

bool Window::create(const Options& options) {
    if (options.offScreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, kOffScreenDriver.data());
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); // Nobody reads the quit event that they would send.
    }
    // Video stays on until the process ends: unloading the GL driver would turn its statics into leaks.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    if (fellBackToOffScreen()) {
        SDL_SetError("there is no display");
        return false;
    }

    for (const auto& [attribute, value] : kContextAttributes)
        SDL_GL_SetAttribute(attribute, value);
    if (SDL_GL_LoadLibrary(nullptr) != 0)
        return false;
    m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, SDL_WINDOW_OPENGL);
    m_context = m_window ? SDL_GL_CreateContext(m_window) : nullptr;
    return m_context != nullptr;
}

Window::~Window() {
    loseContext(); // The engine's objects may outlive it, and a later window's context.
    if (m_window)
        SDL_DestroyWindow(m_window);
}

void Window::present() {
    SDL_GL_SwapWindow(m_window);
}

void Window::loseContext() {
    if (!m_context)
        return;
    SDL_GL_DeleteContext(m_context);
    m_context = nullptr;
    engine::GlObject::forgetContext();
}

bool Window::restoreContext() {
    if (m_context)
        return true;
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context)
        engine::logError("cannot make a new OpenGL ES 2 context: {}", SDL_GetError());
    return m_context != nullptr;
}

} // namespace desktop
