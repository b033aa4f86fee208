/*
 * Searches the battle's current monsters and drops and stops at the first that counts. Nothing is
 * remembered between calls, so an answer holds only for the moment of asking.
 */
#include "game/battle/LeftBehind.h"

#include "data/records/MonsterRecords.h"
#include "landbattle/entity/LandItem.h"
#include "landbattle/entity/LandMonster.h"
#include "logic/logicBattle/LogicEntityMgr.h"

bool LeftBehind::hasTreasure() {
    for (const LandMonster* monster : LogicEntityMgr::getSingleton()->monsters) {
        if (monster->getEnemyRow().type == EnemyType::BreakableGoal) {
            return true;
        }
    }
    return false;
}

bool LeftBehind::hasLoot() {
    for (const LandItem* item : LogicEntityMgr::getSingleton()->items) {
        if (item->getObjectType() != kObjectSpiritDrop) {
            return true;
        }
    }
    return false;
}
