/*
 * Fills two groups of task lines and counts their time limits down. The scene's start or a change
 * to a task leads to showTaskInfo, which reads the tasks anew and copies their times into
 * m_taskTimers; the one-second tick then lowers those copies and writes them back to the tasks.
 * The TimeLimitPane passed in is held by reference and read by tick, so it must outlive this pane.
 */
#include "game/battle/TaskPane.h"

#include "app/Game.h"
#include "app/ui/widget/TextView.h"
#include "game/battle/BattleHudIds.h"
#include "game/battle/TimeLimitPane.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicBattle/LogicBattle.h"
#include "logic/logicTask/LogicTask.h"
#include "util/CommonTexts.h"
#include "util/StringUtil.h"

#include <string>

namespace {

constexpr std::array<int, 2> kSlotViews{BattleHud::kFirstTask, BattleHud::kSecondTask};
// Added to a slot's id.
enum Line { kSummary, kStatus, kTimer };
enum Text { kDailyText = 40215, kRewardText = 40226 };
constexpr float kTickSeconds = 1;

CTask* taskIn(int slot) {
    return LogicTask::getSingleton()->getTaskFromIndex(kQueryArea, slot);
}

// An ordinary task reads as its status, a space and its condition. A special one has its summary
// line hidden, so unless it is a kill target its status is led by a text that tells a daily task
// from the others.
std::string statusLine(const CTask& task) {
    if (!task.isTaskSpecial()) {
        return task.getTaskStatusDes() + " " + task.getTaskAddCondition();
    }
    if (task.isTaskSubType(kTargetKill)) {
        return task.getTaskStatusDes();
    }
    return clientText(task.isTaskType(kTaskDaily) ? kDailyText : kRewardText) + task.getTaskStatusDes();
}

} // namespace

TaskPane::TaskPane(Views hud, SchedulerManager& scheduler, const TimeLimitPane& timeLimit)
    : Views(hud), m_timeLimit(timeLimit),
      m_ticker(scheduler.start(kTickSeconds, kTickSeconds, [this](float) { tick(); })) {
    subscribe(GlobalEventSet::getSingleton(), GlobalEventSet::kLandSceneStarted, {&TaskPane::showTaskInfo, this});
    subscribe(LogicTask::getSingleton(), LogicTask::kTaskChanged, {&TaskPane::showTaskInfo, this});
}

void TaskPane::showTaskInfo() {
    if (!taskIn(0)) {
        return;
    }
    for (int slot = 0; slot < std::ssize(kSlotViews); ++slot) {
        CTask* task = taskIn(slot);
        m_taskTimers[slot] = task ? task->getTime() : 0;
        setVisible(kSlotViews[slot] + kSummary, task && !task->isTaskSpecial());
        setVisible(kSlotViews[slot] + kStatus, task != nullptr);
        // A time of 0 stands for no limit: the line is hidden and tick passes the slot by.
        setVisible(kSlotViews[slot] + kTimer, m_taskTimers[slot] > 0);
        if (task) {
            showTask(slot, *task);
        }
    }
}

void TaskPane::showTask(int slot, const CTask& task) {
    setText(kSlotViews[slot] + kSummary, "||f0c873||" + task.getTaskResume());
    setText(kSlotViews[slot] + kStatus, statusLine(task));
    showTime(slot);
}

void TaskPane::showTime(int slot) const {
    if (auto* text = get<TextView>(kSlotViews[slot] + kTimer)) {
        text->setText(StringUtil::formatTime(m_taskTimers[slot], false), false);
    }
}

void TaskPane::tick() {
    // The server leaves out of a task's time limit what the fight spends paused, behind a hint or a story too.
    if (Game::getInstance()->isPaused() || LogicBattle::getSingleton()->isPausedOnServer() ||
        m_timeLimit.isFinished()) {
        return;
    }
    for (int slot = 0; slot < std::ssize(kSlotViews); ++slot) {
        if (CTask* task = m_taskTimers[slot] > 0 ? taskIn(slot) : nullptr) {
            // A slot at 1 goes to 0, is shown once more and is skipped from then on. The task is
            // given the new time as well, because showTaskInfo takes it from there whenever a task
            // changes.
            task->setTime(--m_taskTimers[slot]);
            showTime(slot);
        }
    }
}
