/*
 * Feeds hand-made SDL events to a desktop host over an off-screen window and compares what the
 * application hears with an exact list. The fixture writes a key map to a temporary folder,
 * launches a recording application and then builds the host from that application and the window.
 * Its helpers wrap one kind of event each and hand it straight to the host. Mouse and mapped keys
 * come out as touches with ids of their own, noted as text in one shared list, so the tests check
 * order as well as content.
 */
#include "hosts/desktop/Host.h"

#include "engine/core/Notifications.h"
#include "engine/input/Keypad.h"
#include "engine/input/TextInput.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "hosts/desktop/Window.h"
#include "tests/support/TempFolder.h"

#include <SDL.h>
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace desktop {
namespace {

using namespace engine;
using testing::ElementsAre;

// Lengths are in design units, here two to a window pixel, and a negative x counts from the right
// edge. The stick's centre is thus pixel 50,50 with a reach of 25, and the button at -100,40 lies
// at 550,20 in a window 600 wide. The button whose x is no number must yield no touch when K goes
// down.
constexpr std::string_view kKeyMap = R"(<keymap>
    <stick x="100" y="100" reach="50" left="A" right="D,Right" up="W" down="S"/>
    <button keys="J,Space" x="-100" y="40"/>
    <button keys="K" x="oops" y="40"/>
</keymap>)";

// An application that writes down all that reaches it.
struct Witness : Application, TouchDelegate {
    bool onLaunch() override {
        Director::instance().runScene(makeRef<Scene>());
        TouchDispatcher::instance().addStandardDelegate(this, 0);
        return true;
    }
    void onEnterBackground() override { seen.emplace_back("background"); }
    void onEnterForeground() override { seen.emplace_back("foreground"); }
    void onQuit() override { seen.emplace_back("quit"); }

    // The casts drop the fraction: a diagonal push of the stick gives 50 + 25 * 0.707 = 67.7,
    // noted as 67.
    void note(const char* phase, const Touch& touch) {
        seen.push_back(fmt::format("{} {} {},{}", phase, touch.id, int(touch.position.x), int(touch.position.y)));
    }
    // Here and below only the first touch of a batch is noted; a second one in the same call would
    // leave no line.
    void touchesBegan(std::span<const Touch> touches) override { note("down", touches[0]); }
    void touchesMoved(std::span<const Touch> touches) override { note("move", touches[0]); }
    void touchesEnded(std::span<const Touch> touches) override { note("up", touches[0]); }
    void touchesCancelled(std::span<const Touch> touches) override { note("cancel", touches[0]); }

    // Claims whatever it is offered, but is asked only where a test registers the witness as a
    // targeted delegate as well; launching registers it as a standard one.
    bool touchBegan(const Touch&) override { return true; }
    void touchEnded(const Touch&) override { seen.emplace_back("clicked"); }

    std::vector<std::string> seen;
    // Declared after the list it writes to, so it is destroyed first and cannot write to a dead
    // list.
    Subscription backKey = observeBackKey([this] { seen.emplace_back("back"); });
};

// The window is half the design's height and more than half its width.
class HostTest : public testing::Test {
protected:
    // The order matters: the window is checked before it is dereferenced, and the key map and
    // search path are in place before the host is built. A failed assertion here also keeps the
    // test body from running.
    void SetUp() override {
        ASSERT_TRUE(m_window);
        m_folder.write("desktop/keymap.xml", kKeyMap);
        FileSystem::instance().setPackageRoot("content");
        FileSystem::instance().setSearchPaths({m_folder.path()});
        m_game.launch();
        m_host.emplace(*m_window, m_game);
    }

    // Fields left out are zero, so these keys carry no modifier; a test that needs Control builds
    // its own event.
    void key(SDL_EventType type, SDL_Scancode code, bool repeat = false) {
        m_host->handleEvent({.key = {.type = type, .repeat = repeat, .keysym = {code, SDL_GetKeyFromScancode(code)}}});
    }
    void mouse(SDL_EventType type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        m_host->handleEvent({.button = {.type = type, .button = button, .x = x, .y = y}});
    }
    void windowChange(Uint8 change) { m_host->handleEvent({.window = {.type = SDL_WINDOWEVENT, .event = change}}); }
    // The event holds its text in a small fixed array, so a longer string would be cut to fit,
    // still terminated.
    void type(const char* text) {
        SDL_Event event{.text = {.type = SDL_TEXTINPUT}};
        SDL_strlcpy(event.text.text, text, sizeof event.text.text);
        m_host->handleEvent(event);
    }
    void askForText(const char* text) {
        TextInput::instance().open(
            {.text = text, .onFinished = [this](auto answer) { m_game.seen.push_back(answer); }});
        m_host->runFrame();
    }

    TempFolder m_folder;
    std::unique_ptr<Window> m_window = Window::open({.width = 600, .height = 320, .offScreen = true});
    Witness m_game;
    // Empty until the launch is done, and declared last so that it is destroyed before the window
    // and the game it was built with.
    std::optional<Host> m_host;
};

// Window y runs down and touch y runs up, so the top row of 320 arrives as 319 and the bottom one
// as 0. The right button and the repeated Escape add nothing to the list.
TEST_F(HostTest, TheLeftButtonIsAFingerAndEscapeIsTheBackKey) {
    mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT);
    mouse(SDL_MOUSEBUTTONDOWN, 0, 0);
    mouse(SDL_MOUSEBUTTONUP, 599, 319);
    key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, true);
    EXPECT_THAT(m_game.seen, ElementsAre("down 0 0,319", "up 0 599,0", "back"));
}

// The stick is touch 1 and the button touch 2. The stick lands at its centre before it moves,
// since a game needs the press there to read the drag.
TEST_F(HostTest, KeysSteerAndStrikeAtOnce) {
    for (const auto code : {SDL_SCANCODE_D, SDL_SCANCODE_J, SDL_SCANCODE_SPACE, SDL_SCANCODE_K, SDL_SCANCODE_W})
        key(SDL_KEYDOWN, code);
    // J and Space share one button: letting go of J leaves it down, and only Space, the last key
    // held, lifts it. D's release likewise just turns the stick from the diagonal to straight up,
    // 50,75.
    for (const auto code : {SDL_SCANCODE_J, SDL_SCANCODE_D, SDL_SCANCODE_SPACE, SDL_SCANCODE_W})
        key(SDL_KEYUP, code);
    EXPECT_THAT(m_game.seen, ElementsAre("down 1 50,50", "move 1 75,50", "down 2 550,20", "move 1 67,67",
                                         "move 1 50,75", "up 2 550,20", "up 1 50,75"));
}

// The witness claims the touch as a targeted delegate, so an empty list means both that the
// standard side heard no press and that the release did not end in a click.
TEST_F(HostTest, AKeyDoesNotClickTheWindowThatCoversItsButton) {
    TouchDispatcher::instance().addTargetedDelegate(&m_game, 0, true);
    key(SDL_KEYDOWN, SDL_SCANCODE_J);
    key(SDL_KEYUP, SDL_SCANCODE_J);
    EXPECT_THAT(m_game.seen, testing::IsEmpty());
}

// What covers the stick as the key goes down takes its finger; the key, still held, steers once the cover has gone.
TEST_F(HostTest, AKeyHeldUnderACoverLandsOnceTheCoverGoes) {
    struct Cover : TouchDelegate {
        bool touchBegan(const Touch&) override { return true; }
    } cover;
    TouchDispatcher::instance().addTargetedDelegate(&cover, 0, true);
    key(SDL_KEYDOWN, SDL_SCANCODE_D);
    m_host->runFrame();
    m_host->runFrame();
    EXPECT_THAT(m_game.seen, testing::IsEmpty());
    TouchDispatcher::instance().removeDelegate(&cover);
    // Two frames, yet one press is expected: once the finger has landed, the held key must not
    // press again.
    m_host->runFrame();
    m_host->runFrame();
    key(SDL_KEYUP, SDL_SCANCODE_D);
    m_host->runFrame();
    EXPECT_THAT(m_game.seen, ElementsAre("down 1 50,50", "move 1 75,50", "up 1 75,50"));
}

TEST_F(HostTest, MinimisingCancelsTheFingersAndGoesToTheBackgroundOnce) {
    const Subscription returned =
        observeNotification(kEventComeToForeground, [&] { m_game.seen.emplace_back("told"); });
    // Coming back without having been minimised must go unnoticed; the list starts with the key
    // press.
    windowChange(SDL_WINDOWEVENT_RESTORED);
    key(SDL_KEYDOWN, SDL_SCANCODE_J);
    windowChange(SDL_WINDOWEVENT_MINIMIZED);
    windowChange(SDL_WINDOWEVENT_MINIMIZED);
    windowChange(SDL_WINDOWEVENT_RESTORED);
    EXPECT_THAT(m_game.seen, ElementsAre("down 2 550,20", "cancel 2 550,20", "background", "foreground", "told"));
}

TEST_F(HostTest, TheTextBoxTakesAllInputWhileItIsOpen) {
    askForText("Zo");
    // Neither this key nor the press after it may reach the game as a touch or close the box.
    key(SDL_KEYDOWN, SDL_SCANCODE_J);
    mouse(SDL_MOUSEBUTTONDOWN, 5, 5);
    type("ëß");
    // Removes one whole character, not one byte: ß takes two in UTF-8, and Zoë must remain.
    key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE);
    m_host->runFrame();
    Director::instance().drawFrame();
    std::filesystem::create_directories("gallery");
    EXPECT_TRUE(Renderer::instance().readPixels().savePng("gallery/desktop_text_entry.png"));
    key(SDL_KEYDOWN, SDL_SCANCODE_RETURN);

    askForText("unchanged");
    type("!");
    // Escape closes the box with the text it was opened with and, unlike elsewhere, is not
    // reported as the back key.
    key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);

    askForText("OK");
    type(" button");
    mouse(SDL_MOUSEBUTTONDOWN, 410, 188);
    mouse(SDL_MOUSEBUTTONUP, 410, 188);
    m_host->runFrame();
    EXPECT_THAT(m_game.seen, ElementsAre("Zoë", "unchanged", "OK button"));
    EXPECT_THAT(Director::instance().getRunningScene()->getChildren(), testing::IsEmpty());
}

TEST_F(HostTest, ControlAndVPasteTheClipboardIntoTheTextBox) {
    // The line break must be dropped on pasting, while the character after it is kept.
    ASSERT_EQ(SDL_SetClipboardText("at the forge\n✦"), 0);
    askForText("Meet ");
    key(SDL_KEYDOWN, SDL_SCANCODE_V); // Typing a letter comes as text, which this is not.
    m_host->handleEvent({.key = {.type = SDL_KEYDOWN, .keysym = {SDL_SCANCODE_V, SDLK_v, KMOD_LCTRL, 0}}});
    key(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
    EXPECT_THAT(m_game.seen, ElementsAre("Meet at the forge✦"));
}

// The desktop's close of the window quits the game as its own way out does, once, and the loop ends at once.
TEST_F(HostTest, ClosingTheWindowQuitsTheGame) {
    m_host->handleEvent({.type = SDL_QUIT});
    m_host->handleEvent({.type = SDL_QUIT});
    int frames = 0;
    m_host->run([&] { ++frames; });
    EXPECT_EQ(frames, 0);
    EXPECT_THAT(m_game.seen, ElementsAre("quit"));
}

TEST_F(HostTest, TheLoopEndsWithTheScene) {
    int frames = 0;
    // The scene started at launch is the only one, so popping it in the third frame leaves nothing
    // to run and no fourth call follows.
    m_host->run([&] {
        if (++frames == 3)
            Director::instance().popScene();
    });
    EXPECT_EQ(frames, 3);
}

} // namespace
} // namespace desktop
