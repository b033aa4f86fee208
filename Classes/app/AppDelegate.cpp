#include "app/AppDelegate.h"

#include "app/GameConfig.h"
#include "app/GameManager.h"
#include "app/RPGGame.h"
#include "engine/scene/Director.h"
#include "logic/logicLogin/LogicLogin.h"
#include "util/SoundManager.h"

bool AppDelegate::onLaunch() {
    engine::Director& director = engine::Director::instance();
    director.setShowStatistics(GameConfig::DisplayFPS);
    director.setFrameInterval(GameConfig::FPS);
    GameManager::getInstance()->initialize(createGame());
    return true;
}

void AppDelegate::onEnterBackground() {
    engine::Director::instance().pause();
    engine::Director::instance().stopLoop();
    SoundManager::instance()->pauseBgMusic();
    SoundManager::instance()->pauseAllEffects();
}

void AppDelegate::onEnterForeground() {
    engine::Director::instance().resume();
    engine::Director::instance().startLoop();
    SoundManager::instance()->resumeBgMusic();
    SoundManager::instance()->resumeAllEffects();
}

// As the game's own quit does: the server is told that the player leaves, so her team and her map see her go at once.
void AppDelegate::onQuit() {
    if (LogicLogin::exists())
        LogicLogin::getSingleton()->requestDisconnectGameServer(false);
}

std::unique_ptr<Game> AppDelegate::createGame() {
    return std::make_unique<RPGGame>();
}
