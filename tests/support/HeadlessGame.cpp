/*
 * Runs the game off screen inside a test, on a clock that moves only as frames are stepped.
 * launch() comes first: it opens the window, starts the application on the chosen scene and steps
 * into it. After that step() is the one place that advances frames, and stepSeconds(),
 * waitUntil(), settle() and open() are built on it. What the game reports meanwhile (errors,
 * toasts, sounds) reaches the shared state through observers, where tests read it or the
 * destructor judges it. Where a test cannot go on, giveUp() ends the whole process.
 */
#include "app/AsyncTask.h"
#include "app/Dialog.h"
#include "app/GameSceneManager.h"
#include "app/RPGGame.h"
#include "app/SceneRegistry.h"
#include "app/Toast.h"
#include "app/ui/base/ContainerView.h"
#include "app/ui/base/LayoutInflater.h"
#include "app/ui/widget/FrameLayout.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "scene/BaseScene.h"
#include "scene/ModuleManager.h"
#include "tests/support/HeadlessState.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <utility>

namespace {

// The size asked for, or the one that QUELMARCH_TEST_SCREEN=WIDTHxHEIGHT sets in place of the default.
LaunchOptions withScreenSize(LaunchOptions options) {
    const LaunchOptions defaults;
    const char* text = std::getenv("QUELMARCH_TEST_SCREEN");
    // A size set by the test wins over the variable: ownSize marks one that is meant even when it
    // equals the default.
    if (options.ownSize || options.width != defaults.width || options.height != defaults.height || text == nullptr) {
        return options;
    }
    // Both numbers must be read and be positive: "800x600" passes, while "800" fills one field and
    // "0x600" has no width, so each of these ends the run.
    if (std::sscanf(text, "%dx%d", &options.width, &options.height) != 2 || options.width <= 0 || options.height <= 0) {
        giveUp("QUELMARCH_TEST_SCREEN is not WIDTHxHEIGHT");
    }
    return options;
}

// An empty scene with two full-size layers. Modules open in m_windows, which is added last and so
// lies over the canvas that show() fills.
class BlankScene : public BaseScene {
public:
    ViewGroup* getModuleContainer() override { return m_windows; }

    // The layer for the test's own views, which the windows cover.
    ViewGroup* getCanvas() const { return m_canvas; }

private:
    void onCreate() override {
        ViewGroup* root = makeLayer();
        root->addChild(m_canvas);
        root->addChild(m_windows);
        setUI(root);
    }

    ViewGroup* makeLayer() {
        auto* layer = new FrameLayout(this);
        layer->setLayoutParams({LayoutParams::kMatchParent, LayoutParams::kMatchParent});
        return layer;
    }

    ViewGroup* m_canvas = makeLayer();
    ViewGroup* m_windows = makeLayer();
};

// Constructed before main(), so the scene is already registered under its id when launch() asks
// for it.
const SceneRegistration<BlankScene> registration(kBlankScene);

// The game sets its search paths anew now and then, which drops this folder.
void searchFirst(const std::string& folder) {
    auto paths = engine::FileSystem::instance().searchPaths();
    // Erasing first keeps the folder from piling up over repeated calls: {a, x} with x becomes {x,
    // a}, not {x, a, x}.
    std::erase(paths, folder);
    paths.insert(paths.begin(), folder);
    engine::FileSystem::instance().setSearchPaths(paths);
}

// Starts on the scene the test chose instead of the game's own first one, with the test's content
// folder ahead in the search paths from construction on.
class TestGame : public RPGGame {
public:
    TestGame(int firstScene, const std::string& extraContent) : m_firstScene(firstScene) { searchFirst(extraContent); }

    int getLaucherSceneID() const override { return m_firstScene; }

private:
    int m_firstScene;
};

class TestApplication : public AppDelegate {
public:
    TestApplication(int firstScene, std::string extraContent)
        : m_firstScene(firstScene), m_extraContent(std::move(extraContent)) {}

private:
    std::unique_ptr<Game> createGame() override { return std::make_unique<TestGame>(m_firstScene, m_extraContent); }

    int m_firstScene;
    std::string m_extraContent;
};

// A dialog counts as moving while its container is disabled or actions still run on the node above
// that container. Without content, or with content whose parent is no ContainerView, it counts as
// at rest.
bool isPopping(const Dialog& dialog) {
    const View* content = dialog.getContent();
    const auto* container = content ? dynamic_cast<const ContainerView*>(content->getParent()) : nullptr;
    return container && (!container->isEnabled() || container->getNode()->getParent()->getActionCount() > 0);
}

} // namespace

// Never returns, and callers rely on that: they use the pointer they just tested without another
// check. _Exit runs no destructors or exit handlers, so the output is flushed and the temporary
// folders are removed by hand first.
void giveUp(std::string_view reason) {
    ADD_FAILURE() << reason;
    std::fflush(stdout);
    TempFolder::removeAll();
    std::_Exit(EXIT_FAILURE);
}

// Puts the failure at the caller's line in the test rather than in this helper.
void failAt(const HeadlessGame::Where& where, std::string_view reason) {
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << reason;
}

// The lock guards the expectations, which a test may change while another thread logs. The loop
// does not stop at the first match, so one message can fulfil several expected parts. Expected
// parts are marked as seen even when all errors are allowed.
void HeadlessGame::State::onError(std::string_view text) {
    const std::scoped_lock lock(errorsMutex);
    bool expected = errorsAllowed;
    for (auto& [part, seen] : expectedErrors) {
        if (text.find(part) != std::string_view::npos) {
            seen = expected = true;
        }
    }
    if (!expected) {
        ADD_FAILURE() << "the game reported: " << text;
    }
}

HeadlessGame::HeadlessGame() : m_state(std::make_unique<State>()) {
    // The clock is frozen and the log observed before launch(), so each run starts at the same
    // time and errors during start-up count too.
    engine::Clock::freeze(std::chrono::seconds(kStartSeconds));
    m_state->observers.push_back(engine::observeLog([this](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) {
            m_state->onError(text);
        }
    }));
}

HeadlessGame::~HeadlessGame() {
    // The game goes first, while the log is still observed, so an error during its shutdown still
    // counts. Only then can it be said which expected errors never came.
    shutDown();
    m_state->observers.clear();
    for (const auto& [part, seen] : m_state->expectedErrors) {
        EXPECT_TRUE(seen) << "no error was reported with \"" << part << '"';
    }
}

void HeadlessGame::launch(const LaunchOptions& options) {
    static bool launched = false;
    // exchange() returns the old value: false on the first call, true on any later one, even from
    // another fixture in the same process.
    if (std::exchange(launched, true)) {
        giveUp("there is one game to a process: run the tests through ctest, or pick one with --gtest_filter");
    }
    engine::FileSystem::instance().setPackageRoot("content");
    engine::FileSystem::instance().setWritablePath(m_state->writable.path());
    const LaunchOptions screen = withScreenSize(options);
    if (const char* size = std::getenv("QUELMARCH_TEST_SCREEN")) {
        m_state->gallery = fmt::format("gallery-{}", size);
    }
    m_state->window = desktop::Window::open({.width = screen.width, .height = screen.height, .offScreen = true});
    if (!m_state->window) {
        giveUp("there is no GL context");
    }
    m_state->observers.push_back(engine::Audio::instance().observePlays(
        [this](engine::Audio::Kind, const std::string& path) { m_state->sounds.push_back(path); }));

    m_state->application = std::make_unique<TestApplication>(options.scene, m_state->extraContent.path());
    m_state->application->launch();
    // Put in front again, since launching may have replaced the search paths set by TestGame.
    searchFirst(m_state->extraContent.path());
    m_state->observers.push_back(Toast::getInstance()->observe(
        [this](std::string_view text) { m_state->toasts.push_back(withoutColorMarks(text)); }));
    step();
    if (!isRunning()) {
        giveUp("the first scene did not start");
    }
}

bool HeadlessGame::isRunning() const {
    return Game::getInstance() != nullptr;
}

void HeadlessGame::shutDown() {
    // Does nothing when no application is left, so a fixture may call it in TearDown() and the
    // destructor again.
    m_state->application.reset();
}

void HeadlessGame::enterBackground() {
    // The application is told while the GL context still exists; enterForeground() mirrors this
    // and restores the context before the game resumes.
    m_state->application->enterBackground();
    m_state->window->loseContext();
}

void HeadlessGame::enterForeground() {
    if (!m_state->window->restoreContext()) {
        giveUp("there is no GL context after the background");
    }
    m_state->application->enterForeground();
}

void HeadlessGame::closeWindow() {
    m_state->application->quit();
}

RPGGame& HeadlessGame::game() const {
    if (!isRunning()) {
        giveUp("the game is not running: call launch() first");
    }
    return *RPGGame::getInstance();
}

GameScene& HeadlessGame::scene() const {
    GameScene* running = GameSceneManager::getInstance()->getRunningScene();
    if (!running) {
        giveUp("no scene is running: call launch() first");
    }
    return *running;
}

const TempFolder& HeadlessGame::writableFolder() const {
    return m_state->writable;
}

void HeadlessGame::addContent(std::string_view name, std::string_view bytes) {
    m_state->extraContent.write(name, bytes);
    // From now on step() puts the folder back in front after each frame.
    m_state->hasExtraContent = true;
    searchFirst(m_state->extraContent.path());
}

void HeadlessGame::expectError(std::string text) {
    const std::scoped_lock lock(m_state->errorsMutex);
    m_state->expectedErrors.emplace(std::move(text), false);
}

void HeadlessGame::allowErrors() {
    const std::scoped_lock lock(m_state->errorsMutex);
    m_state->errorsAllowed = true;
}

void HeadlessGame::step(int frames) {
    engine::Director& director = engine::Director::instance();
    // Checked before each frame, so the remaining frames are dropped once the game has ended.
    for (int i = 0; i < frames && isRunning(); ++i) {
        // Other threads finish first, so that how far they get does not depend on the machine's load.
        engine::TextureCache::instance().waitForBackgroundLoads();
        AsyncTaskMgr::getInstance()->waitForRunningSteps();
        // Time moves on even when the director is not looping and no frame is drawn.
        engine::Clock::advanceSeconds(kFrameSeconds);
        beforeFrame();
        if (director.isLooping()) {
            director.stepFrame();
        }
        if (m_state->hasExtraContent) {
            searchFirst(m_state->extraContent.path());
        }
    }
}

void HeadlessGame::stepSeconds(float seconds) {
    // Rounds to the nearest whole frame: a time worth 2.6 frames steps 3, and one under half a
    // frame steps none.
    step(static_cast<int>(std::lround(seconds / kFrameSeconds)));
}

bool HeadlessGame::waitUntil(const std::function<bool()>& condition, float timeout, Where where) {
    // The condition is tested before the first step, so one that already holds costs no frame, and
    // once more after the last. A timeout worth 3 frames gives 3 steps and 4 tests. A failure is
    // recorded and returned as false, but the test runs on.
    for (long framesLeft = std::lround(timeout / kFrameSeconds); !condition(); --framesLeft) {
        if (framesLeft <= 0 || !isRunning()) {
            failAt(where, isRunning() ? "the wait timed out" : "the game ended during the wait");
            return false;
        }
        step();
    }
    return true;
}

void HeadlessGame::settle() {
    // One frame first, so that whatever the test has just set off can begin before the wait looks
    // for movement.
    step();
    waitUntil([] {
        const GameScene* running = GameSceneManager::getInstance()->getRunningScene();
        if (!running) {
            // With no scene running there is nothing to wait for.
            return true;
        }
        const Dialog* top = running->getTopDialog();
        return !ModuleManager::getSingleton()->isAnimating() && ContainerView::s_touchEnable &&
               !(top && isPopping(*top));
    });
}

Views HeadlessGame::show(std::string_view layoutXml) {
    // The layout goes through a real file because the inflater is given a path.
    const std::string path = m_state->extraContent.write("shown.xml", layoutXml);
    return show(LayoutInflater::getInstance()->parseXML(&scene(), path));
}

Views HeadlessGame::show(int layoutId) {
    return show(Views(&scene(), layoutId).root());
}

Views HeadlessGame::show(View* view) {
    // The other overloads end here. Views shown earlier stay on the canvas, as nothing here
    // removes them.
    const auto* blank = dynamic_cast<BlankScene*>(&scene());
    if (!blank || !view) {
        giveUp("show() needs a view and the blank scene");
    }
    blank->getCanvas()->addChild(view);
    tick();
    return Views(view);
}

ModuleBase* HeadlessGame::open(ModuleID id) {
    ModuleManager::getSingleton()->openModule(id);
    settle();
    // Looked up only after settling, so the test gets the module once its opening animation is
    // over.
    return ModuleManager::getSingleton()->findModule(id);
}

bool HeadlessGame::isOpen(ModuleID id) const {
    return ModuleManager::getSingleton()->isModuleAlive(id);
}

const std::vector<std::string>& HeadlessGame::toasts() const {
    // This is the live list, not a copy: it grows as frames run, and forgetToastsAndSounds()
    // empties it under any reference still held. The same goes for sounds().
    return m_state->toasts;
}

const std::vector<std::string>& HeadlessGame::sounds() const {
    return m_state->sounds;
}

void HeadlessGame::forgetToastsAndSounds() {
    m_state->toasts.clear();
    m_state->sounds.clear();
}
