/*
 * Drives the game from SDL: each round of run() waits for the frame's time, drains the events,
 * calls the caller's hook, then steps and draws the Director. The mouse acts as a single finger
 * and the keys go through a key map, unless the game has asked for text; then events go to the
 * text entry instead. followTextInput() keeps the box on screen in line with that request. The
 * loop ends when the window is closed or no scene is running.
 */
#include "hosts/desktop/Host.h"

#include "engine/input/Keypad.h"
#include "engine/input/TextInput.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "hosts/desktop/TextEntryBox.h"
#include "hosts/desktop/Window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <string_view>
#include <thread>

namespace desktop {
namespace {

using engine::Director;
using engine::TextInput;
using engine::TouchDispatcher;
using PacingClock = std::chrono::steady_clock;

constexpr std::string_view kKeyMapFile = "desktop/keymap.xml";
constexpr int kMouseFinger = 0;
constexpr int kAboveEverything = std::numeric_limits<int>::max();

// The middle of the pixel, with y turned up.
engine::Point toWindowPoint(int x, int y) {
    const float height = Director::instance().getWindowSize().height;
    // In a window 640 high, the top row y = 0 becomes 639.5 and the bottom row y = 639 becomes
    // 0.5.
    return {static_cast<float>(x) + 0.5f, height - static_cast<float>(y) - 0.5f};
}

bool isLeftButton(const SDL_Event& event, SDL_EventType type) {
    // The type is tested first, because `button` is a member of a union and holds a button only in
    // mouse button events.
    return event.type == type && event.button.button == SDL_BUTTON_LEFT;
}

void pasteClipboard() {
    if (const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free); text)
        TextInput::instance().type(text.get());
}

// Only editing keys are handled here. Characters arrive as SDL_TEXTINPUT events, so handling
// letters here too would type them twice.
void editWithKey(const SDL_Keysym& key) {
    if (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER)
        TextInput::instance().accept();
    else if (key.sym == SDLK_ESCAPE)
        TextInput::instance().cancel();
    else if (key.sym == SDLK_BACKSPACE)
        TextInput::instance().eraseLastCharacter();
    else if (key.sym == SDLK_v && (key.mod & KMOD_CTRL))
        pasteClipboard();
}

// A late frame is not made up for.
PacingClock::time_point nextFrameAfter(PacingClock::time_point due) {
    const std::chrono::duration<float> interval(Director::instance().getFrameInterval());
    // At an interval of 16 ms, a frame due at 100 that ends at 105 is followed by one at 116. If
    // it ends at 130, the next is due at 130, and the missed one is dropped rather than run in a
    // burst.
    return std::max(due + std::chrono::round<PacingClock::duration>(interval), PacingClock::now());
}

} // namespace

// The key map is built from the Director's window size, so the Director must know that size before
// a Host is made.
Host::Host(Window& window, engine::Application& application)
    : m_window(window), m_application(application), m_keyMap(kKeyMapFile, Director::instance().getWindowSize()) {
    SDL_StopTextInput(); // It is on at first, and an input method would then eat the game's keys.
}

void Host::run(const std::function<void()>& beforeFrame) {
    // The condition is read only between rounds, so after a close among the events the hook and
    // runFrame() still run once more.
    for (auto due = PacingClock::now(); !isOver(); due = nextFrameAfter(due)) {
        std::this_thread::sleep_until(due);
        for (SDL_Event event; SDL_PollEvent(&event);)
            handleEvent(event);
        if (beforeFrame)
            beforeFrame();
        runFrame();
    }
}

bool Host::isOver() const {
    return m_closed || !Director::instance().getRunningScene();
}

void Host::runFrame() {
    Director& director = Director::instance();
    // Only the frame is skipped: run() keeps polling, so the event that brings the window back is
    // still heard.
    if (!director.isLooping())
        return;
    director.stepFrame();
    // The step may have ended the game, and then there is no scene to put a text box in or to
    // draw.
    if (isOver())
        return;
    // Between step and draw, so that a box the step asked for, or no longer wants, is right in
    // this very frame.
    followTextInput();
    director.drawFrame();
    m_window.present();
}

void Host::handleEvent(const SDL_Event& event) {
    // Quit and window changes come before the text request, so they work while the player is
    // typing.
    if (event.type == SDL_QUIT)
        close();
    else if (event.type == SDL_WINDOWEVENT)
        handleWindowChange(event.window.event);
    else if (TextInput::instance().getRequest())
        handleTextEntryEvent(event);
    else
        handlePlayEvent(event);
}

// The desktop's close of the window, as the game's own quit: the program says goodbye to whoever it plays with, rather
// than leaving them to find its line gone.
void Host::close() {
    m_application.quit();
    m_closed = true;
}

void Host::handleWindowChange(int change) {
    switch (change) {
    // Releases made while another window has the focus may not arrive here, and a finger or key
    // would stay down.
    case SDL_WINDOWEVENT_FOCUS_LOST: return liftAllFingers();
    case SDL_WINDOWEVENT_MINIMIZED:
        // The game is told while the graphics context still exists. Restoring goes the other way
        // round: the context first, then the game.
        liftAllFingers();
        m_application.enterBackground();
        return m_window.loseContext();
    case SDL_WINDOWEVENT_RESTORED:
        if (!m_window.restoreContext())
            m_closed = true; // Nothing could be drawn.
        return m_application.enterForeground();
    default: return;
    }
}

void Host::handlePlayEvent(const SDL_Event& event) {
    TouchDispatcher& touches = TouchDispatcher::instance();
    // A held key sends repeated key-downs; dropping them gives one press for each hold, and one
    // back step for each Escape.
    const bool isFreshKey = event.type == SDL_KEYDOWN && !event.key.repeat;
    if (isLeftButton(event, SDL_MOUSEBUTTONDOWN))
        touches.beginTouch(kMouseFinger, toWindowPoint(event.button.x, event.button.y));
    else if (isLeftButton(event, SDL_MOUSEBUTTONUP))
        touches.endTouch(kMouseFinger, toWindowPoint(event.button.x, event.button.y));
    else if (event.type == SDL_MOUSEMOTION)
        touches.moveTouch(kMouseFinger, toWindowPoint(event.motion.x, event.motion.y));
    else if (isFreshKey && event.key.keysym.sym == SDLK_ESCAPE)
        engine::pressBackKey();
    else if (isFreshKey)
        m_keyMap.press(event.key.keysym.scancode);
    else if (event.type == SDL_KEYUP)
        m_keyMap.release(event.key.keysym.scancode);
}

void Host::handleTextEntryEvent(const SDL_Event& event) {
    // The request may come from an event handled earlier in the same round, before any frame has
    // made the box. Made here, it is there for the first key or click.
    followTextInput();
    if (event.type == SDL_TEXTINPUT)
        TextInput::instance().type(event.text.text);
    else if (event.type == SDL_KEYDOWN)
        editWithKey(event.key.keysym);
    else if (m_textEntry && isLeftButton(event, SDL_MOUSEBUTTONDOWN))
        m_textEntry->click(toWindowPoint(event.button.x, event.button.y));
}

void Host::followTextInput() {
    const auto isWanted = [] { return TextInput::instance().getRequest() != nullptr; };
    // The box is a child of the running scene, so none is made once the game is over.
    if (isWanted() && !m_textEntry && !isOver()) {
        // From here on mouse and key releases go to the text entry, so whatever is held must be
        // let go now.
        liftAllFingers();
        m_textEntry = engine::makeRef<TextEntryBox>(Director::instance().getWindowSize());
        Director::instance().getRunningScene()->addChild(m_textEntry, kAboveEverything);
        SDL_StartTextInput();
    }
    if (!m_textEntry)
        return;
    if (isWanted())
        return m_textEntry->refresh();
    // The request is gone, whether accepted or cancelled. Text input is switched off with the box,
    // so that the keys play the game again.
    m_textEntry->removeFromParent();
    m_textEntry.reset();
    SDL_StopTextInput();
}

// Cancelled first, so that none of them counts as a tap.
void Host::liftAllFingers() {
    TouchDispatcher::instance().cancelAllTouches();
    m_keyMap.releaseAll();
}

} // namespace desktop
