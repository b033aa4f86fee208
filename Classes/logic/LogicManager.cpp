#include "logic/LogicManager.h"

#include "logic/GlobalEventSet.h"
#include "logic/Logic.h"
#include "net/NetDispatcher.h"

#include <utility>

LogicManager::~LogicManager() {
    deleteModules();
}

void LogicManager::addLogic(ILogic* logic, SingletonCategory category) {
    if (GAME_ASSERT(logic))
        m_modules.push_back({logic, category != SingletonCategory::Unowned});
}

void LogicManager::init() {
    callEach(&ILogic::init);
    m_subscriptions.add(GlobalEventSet::getSingleton(), GlobalEventSet::kRoleChanged,
                        {&LogicManager::onRoleChange, this});
}

void LogicManager::reset() {
    callEach(&ILogic::reset);
}

void LogicManager::destory() {
    callEach(&ILogic::destory);
    deleteModules();
}

void LogicManager::onRoleChange() {
    // A map load that ended in a disconnection never released its hold.
    NetDispatcher::getInstance()->dropHolds();
    reset();
}

void LogicManager::callEach(void (ILogic::*step)()) {
    // A lazy module that a step brings to life has just been initialised, and is left out of this pass.
    for (const Entry& entry : std::vector(m_modules))
        (entry.logic->*step)();
}

void LogicManager::deleteModules() {
    for (const Entry& entry : std::exchange(m_modules, {})) {
        if (entry.owned)
            delete entry.logic;
    }
}
