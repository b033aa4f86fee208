/*
 * Empties the parsed chat lines whenever a land scene ends.
 */
#include "logic/logicChat/ChatBuilderLogic.h"

#include "logic/GlobalEventSet.h"

void ChatBuilderLogic::init() {
    subscribe(GlobalEventSet::getSingleton(), GlobalEventSet::kLandSceneEnded, {&ChatBuilderLogic::clear, this});
}
