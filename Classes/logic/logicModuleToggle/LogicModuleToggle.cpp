/*
 * Builds the list of open windows from the rows of the toggle table, judged by the hero's level,
 * the main task and team membership. configSlot works it out from nothing, while the task handlers
 * only add to what is there. Both end by sorting, because getModules promises ascending positions.
 * News of an unlock goes through announce, which fires it in a city and otherwise queues it until
 * a land scene starts in one.
 */
#include "logic/logicModuleToggle/LogicModuleToggle.h"

#include "data/Tables.h"
#include "data/records/GuideRecords.h"
#include "game/changename/ChangeName.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicGuide/LogicGuide.h"
#include "logic/logicGuide/UserGuideXml.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicProp/LogicProp.h"
#include "logic/logicTask/LogicTask.h"
#include "logic/logicTeam/LogicTeam.h"
#include "scene/ModuleManager.h"
#include "util/StringUtil.h"

#include <algorithm>
#include <fmt/format.h>
#include <string_view>

namespace {

enum Tip { kTowerLockedTip = 1200, kArenaLockedTip = 1602 };

struct Button {
    ModuleID window;
    std::string_view icon;
    bool atRightTop = false;
};

constexpr Button kButtons[] = {
    {MODULE_BACKPACK, "backpack"},
    {MODULE_NEARBY_TEAM, "team"},
    {MODULE_CHAT, "chat", true},
    {MODULE_FRIENDS, "social"},
    {MODULE_SKILL, "skill"},
    {MODULE_TASK, "mission"},
    {MODULE_GUILD, "group"},
    {MODULE_RANK, "ranking", true},
    {MODULE_AUCTION, "auction"},
    {MODULE_ATHLETICS, "athletics"},
    {MODULE_SYSCFG, "system"},
    {MODULE_LIVENESS, "recharge", true},
    {MODULE_TOWER, "tower"},
    {MODULE_ACTIVITY, "activity", true},
    {MODULE_GEM, "gem"},
    {MODULE_OPERATION, "on_sale", true},
    {MODULE_FIRST_RECHARGE, "firstpay", true},
    {MODULE_MALL, "pay", true},
    {MODULE_DIVINE_STAR, "divinestar"},
};

// Points into kButtons, or is null for a window without an entry; getModuleIcon and
// isSlotAtRightTop turn that null into an empty path and false.
const Button* findButton(ModuleID window) {
    const Button* button = std::ranges::find(kButtons, window, &Button::window);
    return button == std::end(kButtons) ? nullptr : button;
}

int heroLevel() {
    return LogicHeroData::getSingleton()->getLevel();
}

} // namespace

std::string LogicModuleToggle::getModuleIcon(ModuleID window) {
    const Button* button = findButton(window);
    // MODULE_CHAT, for example, gives "qmgui/main/icon_chat.png".
    return button ? fmt::format("qmgui/main/icon_{}.png", button->icon) : "";
}

bool LogicModuleToggle::isSlotAtRightTop(ModuleID window) {
    const Button* button = findButton(window);
    return button && button->atRightTop;
}

bool LogicModuleToggle::isGuideFinished() {
    return LogicGuide::getSingleton()->isSkipGuide();
}

void LogicModuleToggle::init() {
    subscribe(GlobalEventSet::getSingleton(), GlobalEventSet::kLandSceneStarted,
              {&LogicModuleToggle::onEventSceneBegin, this});
    subscribe(LogicProp::getSingleton(), LogicProp::kGemGained, {&LogicModuleToggle::onGainGem, this});
    subscribe(LogicTask::getSingleton(), LogicTask::kAccepted, {&LogicModuleToggle::handleTaskAccept, this});
    subscribe(LogicTask::getSingleton(), LogicTask::kLoaded, {&LogicModuleToggle::handleTaskDataInit, this});
    // One handler serves all five team events, since followTeam compares the present state and
    // needs no details of what happened.
    for (const int event :
         {LogicTeam::kCreated, LogicTeam::kJoined, LogicTeam::kMemberLeft, LogicTeam::kDismissed, LogicTeam::kLeft}) {
        subscribe(LogicTeam::getSingleton(), event, {&LogicModuleToggle::followTeam, this});
    }
}

void LogicModuleToggle::configSlot() {
    // The list must be empty first: addModuleToList drops a window that is already in it, so an
    // old entry would keep its old slot. For the same reason the order below matters, as a window
    // named by both a level row and a task row takes the slot of the level row.
    m_modules.clear();
    m_lastLevel = heroLevel();
    configSlotByLevel(!isGuideFinished());
    configSlotByTask(LogicTask::getSingleton()->getCurrentMainTaskID());
    addTeamWhileInOne();
    sortModules();
}

void LogicModuleToggle::configSlotByLevel(bool guideRunning) {
    // Just one of the two level kinds counts at a time, so the end of the guide changes the list
    // only when configSlot runs again.
    const UnlockKind kind = guideRunning ? UnlockKind::LevelInGuide : UnlockKind::LevelAfterGuide;
    for (const auto& row : allRows<CDatasetModule_toggleData>()) {
        if (row.kind == kind && row.threshold <= heroLevel()) {
            addModules(row);
        }
    }
}

void LogicModuleToggle::configSlotByTask(int taskId) {
    for (const auto& row : allRows<CDatasetModule_toggleData>()) {
        // Both sides are compared as unsigned, so a negative task id ranks above every
        // non-negative threshold: -1 becomes 4294967295 and passes each main-task row.
        if (row.kind == UnlockKind::MainTask && static_cast<unsigned>(row.threshold) <= static_cast<unsigned>(taskId)) {
            addModules(row);
        }
    }
}

// Reads entries of the form "slot|module" parted by semicolons: "105|a;210|b" offers a at slot 105
// and b at 210. An entry without exactly two pieces is skipped. With `only` set, the other windows
// of the row are passed over.
void LogicModuleToggle::addModules(const CDatasetModule_toggleData& row, ModuleID only) {
    std::vector<std::string> entries;
    StringUtil::splitstr(row.slots, ';', entries);
    for (const std::string& entry : entries) {
        std::vector<std::string> pieces;
        StringUtil::split(entry, "|", pieces);
        if (pieces.size() != 2) {
            continue;
        }
        const ModuleID module = ModuleManager::getModuleID(pieces[1]);
        if (only == MODULE_NULL || module == only) {
            addModuleToList({StringUtil::toInt(pieces[0]), module});
        }
    }
}

// At the place where its unlock would put it.
void LogicModuleToggle::addTeamWhileInOne() {
    if (!LogicTeam::getSingleton()->haveTeam()) {
        return;
    }
    // Kind and threshold are ignored here, so the first row that lists the team window gives its
    // slot. If the window is open already, nothing changes.
    for (const auto& row : allRows<CDatasetModule_toggleData>()) {
        addModules(row, MODULE_NEARBY_TEAM);
    }
}

void LogicModuleToggle::followTeam() {
    if (LogicTeam::getSingleton()->haveTeam() != isModuleOpened(MODULE_NEARBY_TEAM)) {
        // A full rebuild is needed, since the add methods cannot take the window out again after
        // the hero leaves a team. If her level has opened it anyway, it comes back in the rebuild.
        configSlot();
        fireEvent(kSlotsChanged);
    }
}

void LogicModuleToggle::addModuleToList(NS_Toggle::stModule entry) {
    // The first entry for a window wins, which keeps one entry for each and lets the task rows be
    // applied repeatedly.
    if (!isModuleOpened(entry.module)) {
        m_modules.push_back(entry);
    }
}

void LogicModuleToggle::sortModules() {
    // Stable, so windows that share a slot stay in the order in which they were added.
    std::ranges::stable_sort(m_modules, {}, &NS_Toggle::stModule::slot);
}

bool LogicModuleToggle::isModuleOpened(ModuleID window) const {
    return std::ranges::find(m_modules, window, &NS_Toggle::stModule::module) != m_modules.end();
}

void LogicModuleToggle::levelChange() {
    if (heroLevel() <= m_lastLevel) {
        return;
    }
    configSlot();
    const auto isReached = [this](const CDatasetModule_toggleData& row) {
        // configSlot has already moved m_lastLevel up to the new level, so this finds a row whose
        // threshold is exactly the level now reached.
        return row.kind == UnlockKind::LevelAfterGuide && row.threshold == m_lastLevel;
    };
    if (const auto* row = findRowIf<CDatasetModule_toggleData>(isReached)) {
        announce({kUnlocked, row});
    }
}

void LogicModuleToggle::handleTaskAccept(const EventTask& event) {
    if (!event.task->isTaskType(kTaskMain)) {
        return;
    }
    const int taskId = event.task->getTaskId();
    // Adds without clearing, so windows opened earlier stay. Rows at or below the task id open,
    // but only those that match it exactly are announced below.
    configSlotByTask(taskId);
    sortModules();
    for (const auto& row : allRows<CDatasetModule_toggleData>()) {
        if (row.kind == UnlockKind::MainTask && row.threshold == taskId) {
            announce({kUnlocked, &row});
        }
    }
}

void LogicModuleToggle::handleTaskDataInit() {
    configSlotByTask(LogicTask::getSingleton()->getCurrentMainTaskID());
    sortModules();
    fireEvent(kSlotsChanged);
}

void LogicModuleToggle::onGainGem() {
    const std::uint64_t roleId = LogicHeroData::getSingleton()->roleId;
    UserGuideXml* marks = UserGuideXml::getInstance();
    // Leaves before the mark is set, so a gem gained while the effect is paused does not use up
    // the role's one announcement.
    if (LogicProp::getSingleton()->isGainEffectPaused() || marks->isGemGuide(roleId, false)) {
        return;
    }
    marks->markGemGuide(roleId, true);
    marks->flush();
    announce({kFirstGemGained, nullptr});
}

void LogicModuleToggle::announce(Announcement announcement) {
    if (LogicMap::getSingleton()->isInCity()) {
        fireEvent(announcement.id, ToggleDialogEventArgs(announcement.row));
    } else {
        // The row is kept as a bare pointer, so the table's rows must outlive the wait.
        m_pendingEvents.push_back(announcement);
    }
}

void LogicModuleToggle::onEventSceneBegin() {
    // The queue is emptied before the loop because announce may append to it again: when the new
    // scene is no city, each announcement goes back in the same order.
    for (const Announcement& announcement : std::exchange(m_pendingEvents, {})) {
        announce(announcement);
    }
}

void LogicModuleToggle::openPvpGame() const {
    openIfUnlocked(MODULE_ATHLETICS, kArenaLockedTip);
}

void LogicModuleToggle::openTower() const {
    openIfUnlocked(MODULE_TOWER, kTowerLockedTip);
}

void LogicModuleToggle::openIfUnlocked(ModuleID window, int lockedTip) const {
    // The list decides, not the level, so the answer is only as fresh as the last update of
    // m_modules.
    if (isModuleOpened(window)) {
        ChangeName::offerBefore(window);
    } else {
        StringUtil::ToastSysTips(lockedTip);
    }
}
