// The game object: it makes the scenes, and owns the clocks that stand still while a battle is paused.
#pragma once

#include "app/GameContext.h"
#include "app/SchedulerManager.h"
#include "engine/core/RefPtr.h"

#include <memory>

class GameScene;

namespace engine {
class ActionManager;
class Scheduler;
} // namespace engine

class Game : public GameContext {
public:
    // Null before start-up and after shutdown.
    static Game* getInstance();

    Game();
    ~Game() override;

    virtual int getLaucherSceneID() const = 0;
    virtual void doUpdate(float dt);
    virtual void onCreate() {}
    virtual void onDestroy() {}

    // Null for an id without a scene class.
    std::unique_ptr<GameScene> create(int sceneId);

    // These timers run on whatever the scene, and through a pause.
    SchedulerManager& getSchedulerManager() { return m_schedulerManager; }
    // Any thread: calls the member function on the frame loop, in the next frame.
    template <class Target, class Owner>
    void scheduleOnce(Target* target, void (Owner::*selector)(float)) {
        m_schedulerManager.addSchedule(SchedulerManager::kOnce, 0, target, selector);
    }

    // The world's own, which the pause stops. Other nodes use the director's.
    engine::ActionManager* getActionManager() const { return m_actionManager.get(); }
    engine::Scheduler* getScheduler() const { return m_scheduler.get(); }
    bool isPaused() const { return m_paused; }
    void setPaused(bool paused) { m_paused = paused; }

    // Both act on the director's action manager as well as on the game's.
    void setActionRate(float rate);
    void removeAllActions();

    // Every context is listed, whether or not there is a game.
    static void addGameContext(GameContext* context);
    static void removeGameContext(GameContext* context);
    // Ticks all contexts once enough time has gathered.
    static void doContextUpdate(float dt);

protected:
    virtual std::unique_ptr<GameScene> createScene(int sceneId) = 0;

private:
    SchedulerManager m_schedulerManager;
    engine::RefPtr<engine::ActionManager> m_actionManager;
    engine::RefPtr<engine::Scheduler> m_scheduler;
    float m_schedulerBacklog = 0;
    bool m_paused = false;
};
