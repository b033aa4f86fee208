#include "app/AppDelegate.h"

#include "app/GameConfig.h"
#include "app/GameManager.h"
#include "app/RPGGame.h"
#include "engine/scene/Director.h"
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

std::unique_ptr<Game> AppDelegate::createGame() {
    return std::make_unique<RPGGame>();
}
