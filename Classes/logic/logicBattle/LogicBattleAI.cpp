/*
 * Clears the shared AI pause at init and whenever a land scene starts.
 */
#include "logic/logicBattle/LogicBattleAI.h"

#include "logic/GlobalEventSet.h"

void LogicBattleAI::init() {
    aiPaused = false;
    subscribe(GlobalEventSet::getSingleton(), GlobalEventSet::kLandSceneStarted, [this] { aiPaused = false; });
}
