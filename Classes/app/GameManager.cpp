/*
 * Ties the game, its scenes and the stage into one life cycle. initialize sets them up once,
 * doUpdate runs a frame in a fixed order, and onFinish takes them down again. Game::getInstance()
 * reads the game held here, so it is valid only between those two ends.
 */
#include "app/GameManager.h"

#include "app/AsyncTask.h"
#include "app/DisplayManager.h"
#include "app/Game.h"
#include "app/GameScene.h"
#include "app/GameSceneManager.h"
#include "app/Toast.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace {

// A long stall must not make timers jump.
constexpr float kLongestFrame = 0.1f;
// Fractions of the window's width and height.
constexpr engine::Point kToastPlace{0.5f, 0.3f};
constexpr int kToastZ = 10;

} // namespace

Game* Game::getInstance() {
    return GameManager::getInstance()->getGame();
}

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

GameManager* GameManager::getInstance() {
    static GameManager instance;
    return &instance;
}

void GameManager::initialize(std::unique_ptr<Game> game) {
    if (m_initialized || !game) {
        return;
    }
    // Stored before onCreate, so that Game::getInstance() already works inside it.
    m_game = std::move(game);
    m_game->onCreate();
    GameSceneManager::getInstance()->initialize(m_game.get());

    const auto stage = engine::makeRef<GameStage>(*this);
    // A plain pointer: the director, not this class, has to keep the stage alive.
    m_stage = stage.get();
    engine::Director::instance().runScene(stage);

    const engine::Size window = DisplayManager::getInstance()->getWindowSize();
    engine::Node* toasts = Toast::getInstance()->getNode();
    toasts->setPosition(window.width * kToastPlace.x, window.height * kToastPlace.y);
    m_stage->addChild(toasts, kToastZ);
    m_initialized = true;
}

void GameManager::doUpdate(float dt) {
    if (!m_initialized) {
        return;
    }
    dt = std::min(dt, kLongestFrame);
    GameSceneManager* scenes = GameSceneManager::getInstance();

    // The game's timers come first, so the ends of finished async tasks run before the scenes
    // update.
    m_game->doUpdate(dt);
    scenes->update(dt);
    Game::doContextUpdate(dt);
    if (GameScene* scene = scenes->getRunningScene()) {
        // Laid out after the scene and context updates, so that changes made there take effect in
        // this frame.
        scene->instantLayout();
    }
    Toast::getInstance()->doUpdate(dt);
    if (scenes->isEmpty()) {
        engine::Director::instance().popScene();
    }
}

void GameManager::onFinish() {
    // Must come first: a background step ends by scheduling on the game, so the threads have to be
    // joined while it exists.
    AsyncTaskMgr::getInstance()->abandonTasks();
    GameSceneManager::getInstance()->destroyAllScenes();
    m_game->onDestroy();
    m_game.reset();
    m_stage = nullptr;
}
