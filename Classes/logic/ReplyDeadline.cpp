/*
 * Logs the missing answer and abandons the game through the login module when the one-shot timer
 * runs out uncancelled.
 */
#include "logic/ReplyDeadline.h"

#include "app/Game.h"
#include "engine/core/Log.h"
#include "logic/logicLogin/LogicLogin.h"

void ReplyDeadline::start() {
    Game* game = Game::getInstance();
    if (!game) {
        return;
    }
    // The callback captures the text pointer and not this object, so it never reads a
    // ReplyDeadline that is gone.
    m_timer = game->getSchedulerManager().start(SchedulerManager::kOnce, kSeconds, [awaited = m_awaited](float) {
        engine::logWarning("no {} came within {} s", awaited, kSeconds);
        LogicLogin::getSingleton()->abandonGame();
    });
}
