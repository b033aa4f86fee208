// Starts the game, drives each of its frames and shuts it down.
#pragma once

#include "app/GameStage.h"

#include <memory>

class Game;

class GameManager : public GameStageListenerInterface {
public:
    static GameManager* getInstance();

    // Only the first game counts: there is one to a process.
    void initialize(std::unique_ptr<Game> game);

    Game* getGame() const { return m_game.get(); }
    GameStage* getStage() const { return m_stage; }

    void doUpdate(float dt) override;
    void onFinish() override;

private:
    GameManager();
    ~GameManager();

    std::unique_ptr<Game> m_game;
    GameStage* m_stage = nullptr;
    bool m_initialized = false;
};
