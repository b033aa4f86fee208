/*
 * Feeds the task list from LogicTask, asking for tasks by list and index each time instead of
 * keeping copies. A change of list or focus notifies the view, which then fetches its rows again
 * through getCount and getView. On the reward list an extra row without a task may follow the last
 * one, so a null task is a normal case here.
 */
#include "game/task/TaskPlanAdapter.h"

#include "app/ui/base/ViewGroup.h"
#include "engine/core/Color.h"
#include "game/common/Views.h"
#include "logic/logicHero/LogicHeroData.h"
#include "util/CommonTexts.h"

#include <fmt/format.h>
#include <map>

namespace {

constexpr int kRowLayout = 10000190;
enum RowViewId { kName = 100, kState = 102 };
enum Text { kUnderWayText = 40187, kDoneText = 40188, kMoreForVipText = 40242 };
const std::map<TASK_TYPE, int> kTypeTexts = {
    {kTaskMain, 40015}, {kTaskBranch, 40016}, {kTaskDaily, 40017}, {kTaskReward, 40105}};

// The VIP levels that bring one more reward task each.
constexpr int kFirstVipStep = 10;
constexpr int kLastVipStep = 15;

constexpr engine::Color3B kNameColor{239, 230, 210};
constexpr engine::Color3B kVipNoteColor{255, 0, 0};
constexpr engine::Color3B kUnmetColor{189, 12, 12};
constexpr engine::Color3B kMetColor{7, 154, 48};

int vipLevel() {
    return LogicHeroData::getSingleton()->getVipLevel();
}

// A main task shows its required level: "Lv 25" is in the unmet colour for a hero of level 20. A
// held special task shows whether it is done, and other tasks show no state.
void showState(Views row, const CTask& task) {
    std::string text;
    bool met = false;
    if (task.isTaskType(kTaskMain)) {
        text = fmt::format("Lv {}", task.getDefine().minLevel);
        met = LogicHeroData::getSingleton()->getLevel() >= task.getDefine().minLevel;
    } else if (task.isTaskSpecial() && task.isHeld()) {
        met = task.isTaskStatus(kTaskDone);
        text = clientText(met ? kDoneText : kUnderWayText);
    }
    row.setText(kState, text);
    row.setTextColor(kState, met ? kMetColor : kUnmetColor);
    row.setVisible(kState, !text.empty());
}

} // namespace

void TaskPlanAdapter::updateQueryType(EQueryType list) {
    // Set before setFocus, which looks up its index in the new list.
    m_queryType = list;
    setFocus(0);
}

void TaskPlanAdapter::setFocus(int index) {
    // In a list of three tasks, index 5 becomes 0. In an empty list the focus is 0 as well, but
    // getCTask still returns null for it.
    m_focus = getCTask(index) ? index : 0;
    notifyDataChanged();
}

CTask* TaskPlanAdapter::getCTask(int index) const {
    return LogicTask::getSingleton()->getTaskFromIndex(m_queryType, index);
}

std::string TaskPlanAdapter::getTaskTypeDes(TASK_TYPE type) {
    const auto found = kTypeTexts.find(type);
    return found != kTypeTexts.end() ? clientText(found->second) : "";
}

int TaskPlanAdapter::taskCount() const {
    return static_cast<int>(LogicTask::getSingleton()->QueryTask(m_queryType).size());
}

int TaskPlanAdapter::getCount() {
    // The note takes one row below the tasks until the last VIP step is reached.
    const bool hasVipNote = m_queryType == kQueryReward && vipLevel() < kLastVipStep;
    return taskCount() + (hasVipNote ? 1 : 0);
}

// Rows are reused, so both branches set the text, colour and state again. The note row is disabled
// and can't look selected.
View* TaskPlanAdapter::getView(GameContext* context, View* convertView, int position) {
    const Views row(reuseOrInflate(context, convertView, kRowLayout));
    const CTask* task = getCTask(position);
    row.root()->setEnabled(task != nullptr);
    row.root()->setSelected(task && position == m_focus);
    row.setTextColor(kName, task ? kNameColor : kVipNoteColor);
    if (task) {
        row.setText(kName, task->getTaskName());
        showState(row, *task);
    } else {
        // VIP 7 is pointed to level 10 and VIP 12 to level 15; from 15 on, getCount leaves this
        // row out.
        row.setText(kName, clientText(kMoreForVipText, vipLevel() < kFirstVipStep ? kFirstVipStep : kLastVipStep));
        row.setVisible(kState, false);
    }
    return row.root();
}
