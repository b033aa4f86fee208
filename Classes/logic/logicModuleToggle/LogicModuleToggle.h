// Knows which features the hero has unlocked and where their buttons sit, and announces new ones to the town.
#pragma once

#include "app/ModuleID.h"
#include "logic/Logic.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

struct CDatasetModule_toggleData;
struct EventTask;

namespace NS_Toggle {

struct stModule {
    int slot; // a position: its hundreds choose the group of buttons, and the rest orders them
    ModuleID module;
};

} // namespace NS_Toggle

struct ToggleDialogEventArgs : EventArgs {
    explicit ToggleDialogEventArgs(const CDatasetModule_toggleData* row) : row(row) {}

    const CDatasetModule_toggleData* row;
};

struct ModuleToggleEventArgs : EventArgs {
    ModuleToggleEventArgs(ModuleID module, bool guided, std::string icon)
        : module(module), guided(guided), icon(std::move(icon)) {}

    ModuleID module;
    bool guided; // the player is led on to open the feature
    std::string icon;
};

class LogicModuleToggle : public Logic<LogicModuleToggle> {
public:
    enum Event {
        kUnlocked = 2001,        // ToggleDialogEventArgs
        kUnlockConfirmed = 2002, // ModuleToggleEventArgs, from the unlock dialogs
        kSlotsChanged = 2003,
        kFirstGemGained = 2004,
    };

    // Empty for a window without a button.
    static std::string getModuleIcon(ModuleID window);
    static bool isSlotAtRightTop(ModuleID window);
    static bool isGuideFinished();

    void init() override;
    void reset() override { m_pendingEvents.clear(); }

    // Works the list out anew, and tells nobody.
    void configSlot();
    void levelChange();

    // One entry for each window, by ascending position.
    const std::vector<NS_Toggle::stModule>& getModules() const { return m_modules; }
    bool isModuleOpened(ModuleID window) const;

    // While the feature is locked, these say so instead.
    void openPvpGame() const;
    void openTower() const;

private:
    struct Announcement {
        Event id;
        const CDatasetModule_toggleData* row;
    };

    void configSlotByLevel(bool guideRunning);
    void configSlotByTask(int taskId);
    void addModules(const CDatasetModule_toggleData& row, ModuleID only = MODULE_NULL);
    // A member below the level that unlocks the team windows still needs them, if only to leave.
    void addTeamWhileInOne();
    void followTeam();
    void addModuleToList(NS_Toggle::stModule entry);
    void sortModules();
    void openIfUnlocked(ModuleID window, int lockedTip) const;

    void announce(Announcement announcement);
    void onEventSceneBegin();
    void onGainGem();
    void handleTaskAccept(const EventTask& event);
    void handleTaskDataInit();

    std::deque<Announcement> m_pendingEvents; // held back outside a town
    std::vector<NS_Toggle::stModule> m_modules;
    int m_lastLevel = 0;
};
