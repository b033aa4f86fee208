// The application as a host sees it: launch it, step the director, and tell it of the background.
#pragma once

#include "engine/scene/Application.h"

#include <memory>

class Game;

class AppDelegate : public engine::Application {
protected:
    bool onLaunch() override;
    void onEnterBackground() override;
    void onEnterForeground() override;
    void onQuit() override;

    virtual std::unique_ptr<Game> createGame();
};
