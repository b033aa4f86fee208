/*
 * Construction enrols an object with the clock, and destruction withdraws it.
 */
#include "battle/BattleObject.h"

#include "battle/BattleUpdater.h"

BattleObject::BattleObject() {
    BattleUpdater::getInstance()->addObject(this);
}

BattleObject::~BattleObject() {
    BattleUpdater::getInstance()->removeObject(this);
}
