// The stack of scenes and the queue of switches, of which each frame takes one.
#pragma once

#include <deque>
#include <memory>
#include <vector>

class Game;
class GameScene;
class Intent;

class GameSceneManager {
public:
    static GameSceneManager* getInstance();

    // Makes the game the scene factory and queues its first scene.
    void initialize(Game* game);

    // The new scene pauses the running one, which stays listed until something finishes it.
    void startScene(int id, Intent* intent = nullptr);
    void finishScene(int id);
    void finishAllScenes();

    // Null, and kNoScene, before the first switch and after the last scene.
    GameScene* getRunningScene() const { return m_running; }
    int getRunningSceneID() const;
    // Nothing is listed and nothing is queued, so the game is over.
    bool isEmpty() const { return m_scenes.empty() && m_ready.empty(); }

    void update(float dt);
    void destroyAllScenes();

private:
    struct ReadyItem {
        int sceneId;
        Intent* intent;
    };

    GameSceneManager();
    ~GameSceneManager();

    void handleGameScene();
    GameScene* getNewRunScene();
    std::unique_ptr<GameScene> getExistSingleton(int id);
    void leaveRunningScene();
    void invokeScene();
    void recycleScene();
    void destroyScene(std::size_t index);

    std::vector<std::unique_ptr<GameScene>> m_scenes;
    std::deque<ReadyItem> m_ready;
    GameScene* m_running = nullptr;
    Game* m_game = nullptr;
};
