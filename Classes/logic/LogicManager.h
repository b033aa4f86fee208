// Creates the logic modules, owns them, and takes them through init, reset and shutdown in their order of creation.
#pragma once

#include "logic/Event.h"
#include "util/Singleton.h"

#include <cstddef>
#include <vector>

class ILogic;

class LogicManager : public Singleton<LogicManager> {
public:
    ~LogicManager();

    void addLogic(ILogic* logic, SingletonCategory category);
    std::size_t count() const { return m_modules.size(); }
    // In the order of creation.
    ILogic* at(std::size_t index) const { return m_modules.at(index).logic; }

    void initSingleton();
    void init();
    void reset();
    void destory();

private:
    struct Entry {
        ILogic* logic;
        bool owned;
    };

    void onRoleChange();
    void callEach(void (ILogic::*step)());
    void deleteModules();

    std::vector<Entry> m_modules;
    Subscriptions m_subscriptions;
};
