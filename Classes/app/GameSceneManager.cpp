/*
 * Keeps an owned list of scenes, newest last, and a plain pointer to the running one. Starting a
 * scene only queues a request; update takes at most one request per frame, pauses the old scene,
 * starts the new one, destroys finished scenes and then steps the running one. Finishing a scene
 * leaves it listed, but isCreated turns false. When the running scene has finished and nothing is
 * queued, the nearest unfinished scene below it resumes.
 */
#include "app/GameSceneManager.h"

#include "app/Game.h"
#include "app/GameScene.h"
#include "app/Intent.h"
#include "app/SceneID.h"
#include "engine/core/Log.h"

#include <algorithm>

GameSceneManager::GameSceneManager() = default;
GameSceneManager::~GameSceneManager() = default;

GameSceneManager* GameSceneManager::getInstance() {
    static GameSceneManager instance;
    return &instance;
}

void GameSceneManager::initialize(Game* game) {
    if (game) {
        m_game = game;
        startScene(game->getLaucherSceneID());
    }
}

void GameSceneManager::startScene(int id, Intent* intent) {
    m_ready.push_back({id, intent});
}

void GameSceneManager::finishScene(int id) {
    for (const auto& scene : m_scenes) {
        if (scene->getSceneID() == id) {
            scene->finish();
        }
    }
}

void GameSceneManager::finishAllScenes() {
    for (const auto& scene : m_scenes) {
        scene->finish();
    }
}

int GameSceneManager::getRunningSceneID() const {
    return m_running ? m_running->getSceneID() : kNoScene;
}

void GameSceneManager::update(float dt) {
    // Switching comes before recycling: recycleScene spares m_running, so a finished scene can
    // only go once handleGameScene has paused it and moved the pointer on.
    handleGameScene();
    recycleScene();
    if (m_running) {
        m_running->update(dt);
    }
}

void GameSceneManager::handleGameScene() {
    if (GameScene* next = getNewRunScene()) {
        leaveRunningScene();
        m_running = next;
        // A singleton taken back from the list is already created and is only started again.
        if (!next->isCreated()) {
            next->create();
        }
        next->start();
    }
    // A scene that finished itself while starting is left here too, so that it is paused before it is destroyed.
    if (m_running && !m_running->isCreated()) {
        leaveRunningScene();
        m_running = nullptr;
    }
    // With another request queued no older scene is woken, since the next update would pause it
    // again.
    if (!m_running && m_ready.empty()) {
        invokeScene();
    }
}

GameScene* GameSceneManager::getNewRunScene() {
    if (m_ready.empty()) {
        return nullptr;
    }
    const ReadyItem item = m_ready.front();
    m_ready.pop_front();

    auto scene = getExistSingleton(item.sceneId);
    if (!scene) {
        scene = m_game->create(item.sceneId);
    }
    if (!scene) {
        engine::logError("scene {} has no class", item.sceneId);
        // No scene will receive this intent, so it is released here.
        IntentManager::getInstance()->destoryIntent(item.intent);
        return nullptr;
    }
    scene->setIntent(item.intent);
    // A reused singleton moves to the end: starting A in [A, B, C] gives [B, C, A].
    return m_scenes.emplace_back(std::move(scene)).get();
}

// A finished singleton is on its way out; taking it would run its onCreate a second time.
std::unique_ptr<GameScene> GameSceneManager::getExistSingleton(int id) {
    const auto found = std::ranges::find_if(m_scenes, [id](const auto& scene) {
        return scene->getSceneID() == id && scene->isSingleton() && scene->isCreated();
    });
    if (found == m_scenes.end()) {
        return nullptr;
    }
    // The move leaves a null entry, which must be erased before anything walks the list again.
    auto scene = std::move(*found);
    m_scenes.erase(found);
    return scene;
}

void GameSceneManager::leaveRunningScene() {
    m_game->removeAllActions();
    if (m_running) {
        m_running->pause();
    }
}

void GameSceneManager::invokeScene() {
    const auto nearest =
        std::find_if(m_scenes.rbegin(), m_scenes.rend(), [](const auto& scene) { return scene->isCreated(); });
    m_running = nearest != m_scenes.rend() ? nearest->get() : nullptr;
    if (m_running) {
        m_running->start();
    }
}

void GameSceneManager::recycleScene() {
    // The index advances only past kept scenes, because an erased one's successor slides into its
    // place.
    for (std::size_t i = 0; i < m_scenes.size();) {
        if (m_scenes[i]->isCreated() || m_scenes[i].get() == m_running) {
            ++i;
        } else {
            destroyScene(i);
        }
    }
}

void GameSceneManager::destroyScene(std::size_t index) {
    // Taken off the list before destroy() runs, and freed when this method returns.
    const auto scene = std::move(m_scenes[index]);
    m_scenes.erase(m_scenes.begin() + static_cast<std::ptrdiff_t>(index));
    scene->destroy();
}

void GameSceneManager::destroyAllScenes() {
    if (m_running) {
        m_running->pause();
        m_running = nullptr;
    }
    while (!m_scenes.empty()) {
        destroyScene(0);
    }
    // Cleared last, so that requests queued while the scenes were being destroyed are dropped too.
    m_ready.clear();
    m_game = nullptr;
}
