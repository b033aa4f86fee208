/*
 * Enters each module in the manager's list from its base constructor, when only the pointer may be
 * stored.
 */
#include "logic/Logic.h"

#include "logic/LogicManager.h"

LogicBase::LogicBase(SingletonCategory category) {
    if (LogicManager* manager = LogicManager::getSingleton())
        manager->addLogic(this, category);
}
