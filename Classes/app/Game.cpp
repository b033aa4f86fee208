/*
 * Advances the game's clocks and keeps the list of contexts to tick. The director's actions and
 * the game-wide timers run in every update, while the game's own actions and scheduler stop during
 * a pause. The scheduler and the contexts tick more coarsely than the frames, each from its own
 * backlog of time.
 */
#include "app/Game.h"

#include "app/GameScene.h"
#include "engine/action/ActionManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Immortal.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Director.h"

#include <cstdlib>
#include <utility>

namespace {

constexpr float kTickSeconds = 0.033f;
constexpr int kSeedRange = 100000;

// Contexts that are statics leave the list at exit, in any order.
WalkList<GameContext>& contexts() {
    static engine::Immortal<WalkList<GameContext>> list;
    return *list;
}

// The time to tick by, or 0 while less than a tick has gathered.
float takeTick(float& backlog, float dt) {
    backlog += dt;
    // The whole backlog is handed out and nothing is carried over, so ticks vary in length. Frames
    // of 0.02 s give 0, then 0.04, then 0 again.
    return backlog >= kTickSeconds ? std::exchange(backlog, 0.0f) : 0.0f;
}

engine::ActionManager& directorActions() {
    return engine::Director::instance().getActionManager();
}

} // namespace

Game::Game()
    : m_actionManager(engine::makeRef<engine::ActionManager>()), m_scheduler(engine::makeRef<engine::Scheduler>()) {
    srand48(engine::Clock::wallMilliseconds() % kSeedRange);
}

// Defined here, where the engine types behind the RefPtr members are complete.
Game::~Game() = default;

void Game::doUpdate(float dt) {
    directorActions().update(dt);
    if (!m_paused) {
        m_actionManager->update(dt);
        // Time spent paused is not added to the backlog, so resuming brings no catch-up tick.
        if (const float tick = takeTick(m_schedulerBacklog, dt); tick > 0) {
            m_scheduler->update(tick);
        }
    }
    m_schedulerManager.update(dt);
}

std::unique_ptr<GameScene> Game::create(int sceneId) {
    auto scene = createScene(sceneId);
    if (scene) {
        // The id is set once the scene has been built, so a scene's constructor cannot read it
        // yet.
        scene->setSceneID(sceneId);
    }
    return scene;
}

void Game::setActionRate(float rate) {
    directorActions().setRate(rate);
    m_actionManager->setRate(rate);
}

void Game::removeAllActions() {
    directorActions().removeAllActions();
    m_actionManager->removeAllActions();
}

void Game::addGameContext(GameContext* context) {
    contexts().add(context);
}

void Game::removeGameContext(GameContext* context) {
    contexts().remove(context);
}

void Game::doContextUpdate(float dt) {
    // One backlog serves all contexts, so they tick in the same frame and by the same time.
    static float backlog = 0;
    if (const float tick = takeTick(backlog, dt); tick > 0) {
        contexts().forEach([tick](GameContext& context) { context.gameObjectUpdate(tick); });
    }
}
