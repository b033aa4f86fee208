// The game itself: it creates and destroys the singletons, and steps the network, the windows and the sound.
#pragma once

#include "app/Game.h"
#include "app/NetPulse.h"
#include "engine/input/Touch.h"

#include <atomic>
#include <cstdint>
#include <memory>

class BattleAnimCache;
class CDatasetMgr;
class GlobalEventSet;
class LogicManager;
class ModuleManager;
class SkillCache;

class RPGGame : public Game, private engine::TouchDelegate {
public:
    static RPGGame* getInstance() { return static_cast<RPGGame*>(Game::getInstance()); }

    RPGGame();
    ~RPGGame() override;

    // The two steps of signing in that each run once. Loading the frame data is meant for a worker thread.
    void loadData();
    void init();
    bool isInit() const { return m_initialized; }

    // For the hero's module, whenever it learns a new time of the last stamina gain (in server seconds).
    void resetSpTime(std::int64_t lastGain) { m_netPulse.resetSpTime(lastGain); }

    int getLaucherSceneID() const override;
    void doUpdate(float dt) override;
    void onCreate() override;
    void onDestroy() override;

protected:
    std::unique_ptr<GameScene> createScene(int sceneId) override;

private:
    void createSingletons();
    void initSingletons();
    void parseConfig();
    void destroySingletons();
    void deleteSingletons();

    void netPulse(float dt);
    void touchResp(float dt);
    bool touchBegan(const engine::Touch& touch) override;

    std::unique_ptr<CDatasetMgr> m_datasets;
    std::unique_ptr<BattleAnimCache> m_battleAnims;
    std::unique_ptr<SkillCache> m_skills;
    std::unique_ptr<GlobalEventSet> m_globalEvents;
    std::unique_ptr<LogicManager> m_logic;
    std::unique_ptr<ModuleManager> m_modules;
    NetPulse m_netPulse;
    float m_idleSeconds = 0;
    std::atomic<bool> m_dataLoaded = false;
    bool m_initialized = false;
};
