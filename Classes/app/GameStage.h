// The only engine scene there ever is. Game scenes are node trees under it, and its end is the game's.
#pragma once

#include "engine/scene/Scene.h"

class GameStageListenerInterface {
public:
    virtual void doUpdate(float dt) = 0;
    virtual void onFinish() = 0;

protected:
    ~GameStageListenerInterface() = default;
};

class GameStage : public engine::Scene {
public:
    explicit GameStage(GameStageListenerInterface& listener) : m_listener(listener) { scheduleUpdate(); }
    ~GameStage() override { m_listener.onFinish(); }

    void update(float dt) override { m_listener.doUpdate(dt); }

private:
    GameStageListenerInterface& m_listener;
};
