/*
 * Shows the task log window: a tap or a LogicTask event picks a list, the adapter turns it into
 * rows, and the details of the focused row are drawn beside them. The adapter holds the two pieces
 * of state that the rest reads, the shown list and the focus, so it must be updated before any
 * details or buttons are drawn. User actions go back to LogicTask as list, operation and row
 * index. The window doesn't edit tasks itself; it redraws when LogicTask reports that a list has
 * changed.
 */
#include "game/task/GameTaskPlan.h"

#include "app/ui/widget/VerticalList.h"
#include "data/TaskRules.h"
#include "game/common/PriceCheck.h"
#include "game/task/TaskPlanAdapter.h"
#include "game/task/TaskRewards.h"
#include "logic/logicGuide/LogicFirstPlay.h"
#include "logic/logicGuide/LogicGuide.h"
#include "logic/logicHero/LogicAttrib.h"
#include "logic/logicHero/LogicHeroData.h"
#include "scene/ModuleRegistry.h"
#include "util/CommonTexts.h"
#include "util/SoundManager.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <iterator>

namespace {

constexpr int kLayout = 10000189;
constexpr int kRowSound = 57;

enum ViewId {
    kClose = 5,
    kList = 6,
    kDescription = 7,
    kMainButton = 9,
    kMainLabel = 10,
    kAbandon = 12,
    kRefresh = 20,
    kObjective = 21,
    kGiverName = 22,
    kTakerName = 23,
    kFinishedCount = 24,
    kGiverRow = 25,
    kTakerRow = 26,
    kRefreshLabel = 200,
    kListTitle = 244,
    kTitle = 255,
    kRewardProps = 311,
    kGoTo = 999,
    kRewardPropsBox = 3111,
    kDailyTabBox = 3333,
    kRewardTabBox = 4444,
    kNoDailyNote = 7777,
    kDetails = 99999, // holds all that describes a task, and its buttons
};

enum Text {
    kRefreshText = 40005,
    kNoRefreshText = 40009,
    kAcceptText = 40010,
    kGoText = 40011,
    kFinishText = 40012,
    kClaimText = 40013,
    kLevelTooLowText = 40177,
    kOneAtATimeText = 40186,
    kFinishQuestionText = 40192,
    kHowToLevelText = 40220,
};

// The tap and event handlers keep references to the entries of kTabs, so the table must stay in
// static storage.
struct Tab {
    EQueryType list;
    int viewId;
    int badgeId;
    int titleText;
};
constexpr std::array<Tab, 4> kTabs{{
    {kQueryAccepted, 1, 111, 40001},
    {kQueryAcceptable, 2, 222, 40002},
    {kQueryDaily, 3, 333, 40003},
    {kQueryReward, 4, 444, 40004},
}};

// Matched by index with the result of rewardAmounts, so the order here decides which amount lands
// in which box.
struct AmountViews {
    int box;
    int text;
};
constexpr std::array<AmountViews, 3> kAmountViews{{{2777, 277}, {2888, 288}, {2999, 299}}};

LogicTask& tasks() {
    return *LogicTask::getSingleton();
}

// These lists run through accept, finish and claim on the one main button, and only they have
// badges and a finished count.
bool isRepeatable(EQueryType list) {
    return list == kQueryDaily || list == kQueryReward;
}

bool isReachTaskLevel(int level) {
    return LogicHeroData::getSingleton()->getLevel() >= level;
}

// Must agree with taskOperate and operateRepeatable, which decide what the button does. A daily
// task under way reads kFinishText and leads to the paid finish; the same status on the accepted
// list reads kGoText.
Text mainLabelOf(EQueryType list, const CTask& task) {
    if (list == kQueryAccepted) {
        return kGoText;
    }
    if (task.isTaskStatus(kTaskUnderWay)) {
        return kFinishText;
    }
    return task.isTaskStatus(kTaskDone) ? kClaimText : kAcceptText;
}

// Empty for a prop without a name, so that it adds nothing to the reward line. The trailing space
// separates it from the next prop.
std::string decodeRewardCommodity(const PropStack& prop) {
    const std::string name = colouredPropName(prop);
    return name.empty() ? "" : fmt::format("{}||ffffff||x{} ", name, prop.count);
}

const ModuleRegistration<GameTaskPlan> registration(MODULE_TASK);

} // namespace

GameTaskPlan::GameTaskPlan() : GameWindow(kLayout), m_adapter(engine::makeRef<TaskPlanAdapter>()) {
    get<VerticalList>(kList)->setAdapter(m_adapter);
    bindButtons();
    subscribeEvents();
    showUnlockedTabs();
    for (const Tab& tab : kTabs) {
        updateSubscript(tab.list);
    }
}

GameTaskPlan::~GameTaskPlan() {
    LogicGuide::getSingleton()->unRegisterComponent(this);
}

void GameTaskPlan::onOpen() {
    GameWindow::onOpen();
    LogicGuide::getSingleton()->registerComponent(this);
    // An opener names its tab right after opening; a window left without one would show no tab and no task.
    after(0, [this] {
        // The adapter starts at kQueryCount, so this holds only if no tab was set between opening
        // and this callback.
        if (shownList() == kQueryCount) {
            showFirstListWithTasks();
        }
    });
}

// Falls back to the acceptable list even if that one is empty, so some tab is highlighted in any
// case. The end test has to come before the dereference.
void GameTaskPlan::showFirstListWithTasks() {
    constexpr EQueryType kLists[] = {kQueryAccepted, kQueryDaily, kQueryReward};
    const auto hasTasks = [](EQueryType list) { return !tasks().QueryTask(list).empty(); };
    const EQueryType* list = std::ranges::find_if(kLists, hasTasks);
    setTabHighLight(list == std::end(kLists) ? kQueryAcceptable : *list);
}

void GameTaskPlan::bindButtons() {
    for (const Tab& tab : kTabs) {
        onTap(tab.viewId, [this, &tab] {
            setTabHighLight(tab.list);
            // Looking at the tab dismisses its badge, even when the tab was already shown. The
            // next updateSubscript for this list brings it back if finished tasks are still
            // unclaimed.
            setVisible(tab.badgeId, false);
        });
    }
    onItemTap(kList, [this](int position) {
        SoundManager::instance()->playEffectByID(kRowSound);
        updateFocusTask(position);
    });
    closeOnTap(kClose);
    onTap(kMainButton, [this] {
        // The guide moves on before the action, because the action can close this window through
        // goToTask.
        LogicGuide::getSingleton()->nextStep();
        taskOperate();
    });
    onTap(kAbandon, [this] { operate(kOperateAbandon); });
    onTap(kRefresh, [this] { refreshRewardTasks(); });
    onTap(kGoTo, [this] { goToTask(); });
}

void GameTaskPlan::subscribeEvents() {
    for (const Tab& tab : kTabs) {
        // LogicTask uses the list's own enum value as the event id, so each tab hears only about
        // its own list.
        subscribe(&tasks(), static_cast<int>(tab.list), [this, &tab] { onListChanged(tab.list); });
    }
    // Until a tab is chosen, shownList matches no entry of kTabs and this does nothing.
    subscribe(&tasks(), LogicTask::kTaskChanged, [this] { updateSubscript(shownList()); });
    subscribe(LogicAttrib::getSingleton(), kAttrLevel, {&GameTaskPlan::showUnlockedTabs, this});
}

EQueryType GameTaskPlan::shownList() const {
    return m_adapter->getQueryType();
}

void GameTaskPlan::onListChanged(EQueryType list) {
    if (list == shownList()) {
        // Read before updateList, which sets the focus back to 0. With focus 2 and a list that
        // shrank to two tasks, the adapter falls back to row 0; otherwise the player stays on the
        // same row number, though another task may now stand there.
        const int focus = m_adapter->getFocus();
        updateList(list);
        updateFocusTask(focus);
    }
    updateSubscript(list);
}

// Tabs

void GameTaskPlan::setTabHighLight(EQueryType list) {
    // Tapping the shown tab again keeps the focused row instead of jumping to the first.
    if (list == shownList()) {
        return;
    }
    updateTabFocus(list);
    // Has to precede updateFocusTask, which finds its task through the list stored in the adapter.
    updateList(list);
    updateFocusTask(0);
    LogicFirstPlay::getSingleton()->checkFirstPlay(MODULE_TASK, static_cast<int>(list));
}

void GameTaskPlan::showUnlockedTabs() {
    setVisible(kDailyTabBox, isReachTaskLevel(task_rules::kDailyLevel));
    setVisible(kRewardTabBox, isReachTaskLevel(task_rules::kRewardLevel));
}

void GameTaskPlan::updateTabFocus(EQueryType list) {
    for (const Tab& tab : kTabs) {
        setSelected(tab.viewId, tab.list == list);
        if (tab.list == list) {
            setText(kListTitle, clientText(tab.titleText));
        }
    }
}

// The accepted and acceptable tabs have their badges hidden here, whatever their tasks' status. A
// value that names no tab is ignored.
void GameTaskPlan::updateSubscript(EQueryType list) {
    for (const Tab& tab : kTabs) {
        if (tab.list == list) {
            setVisible(tab.badgeId, isRepeatable(list) && tasks().countDone(list) > 0);
        }
    }
}

// Also resets the focus to row 0, so callers follow it with updateFocusTask to redraw the details.
// The finished count is written only for daily and reward lists.
void GameTaskPlan::updateList(EQueryType list) {
    m_adapter->updateQueryType(list);
    if (isRepeatable(list)) {
        setText(kFinishedCount, tasks().getTaskSumbitStr(list == kQueryDaily));
    }
    setVisible(kRefresh, list == kQueryReward);
    showRefreshesLeft();
}

void GameTaskPlan::showRefreshesLeft() {
    setText(kRefreshLabel, clientText(kRefreshText, tasks().getRewardRefreshesLeft()));
}

// Details

void GameTaskPlan::updateFocusTask(int index) {
    m_adapter->setFocus(index);
    // The focus is read back because the adapter replaces an index without a task by 0. The result
    // is null only when row 0 has no task either, that is, when the list is empty.
    const CTask* task = m_adapter->getCTask(m_adapter->getFocus());
    setVisible(kDetails, task != nullptr);
    setVisible(kNoDailyNote, !task && shownList() == kQueryDaily);
    if (task) {
        showActions(*task);
        showDetails(*task);
        const CDatasetTask_rewardData* reward = task->getTaskPay();
        // A task without pay still passes a default reward, so that the amounts and props of the
        // previously shown task are overwritten.
        decodeRewardData(reward ? *reward : CDatasetTask_rewardData{});
    }
}

// On the accepted list the main button already leads to the task, so the separate go button
// appears only for a daily or reward task under way. Of those two, only a daily task can be
// abandoned here.
void GameTaskPlan::showActions(const CTask& task) {
    const bool underWay = isRepeatable(shownList()) && task.isTaskStatus(kTaskUnderWay);
    setText(kMainLabel, clientText(mainLabelOf(shownList(), task)));
    setVisible(kGoTo, underWay);
    setVisible(kAbandon, underWay && shownList() == kQueryDaily);
}

void GameTaskPlan::showDetails(const CTask& task) {
    // Accepted and acceptable tasks show a type prefix, a resume with its condition, and the giver
    // and taker rows. Daily and reward tasks show just their name and status.
    const bool ordinary = !isRepeatable(shownList());
    setText(kTitle, (ordinary ? TaskPlanAdapter::getTaskTypeDes(task.getTaskType()) : "") + task.getTaskName());
    setText(kDescription, "||fbcb93||" + task.getTaskDescription());

    const std::string status = "||eed86e||" + task.getTaskStatusDes();
    setText(kObjective, ordinary
                            ? fmt::format("||efe6d2||{} {}{}", task.getTaskResume(), task.getTaskAddCondition(), status)
                            : status);

    setVisible(kGiverRow, ordinary);
    setVisible(kTakerRow, ordinary);
    const auto [giver, taker] = task.getNpcName();
    setText(kGiverName, giver);
    setText(kTakerName, taker);
}

// An amount of 0 hides its box. Props are adapted to the hero before they are named, and the props
// box disappears if none of them yields a name.
void GameTaskPlan::decodeRewardData(const CDatasetTask_rewardData& reward) {
    const auto amounts = rewardAmounts(reward);
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        setVisible(kAmountViews[i].box, amounts[i] != 0);
        setNumber(kAmountViews[i].text, amounts[i]);
    }
    std::string props;
    for (const PropStack& prop : reward.props) {
        props += decodeRewardCommodity(rewardForHero(prop));
    }
    setVisible(kRewardPropsBox, !props.empty());
    setText(kRewardProps, props);
}

// Actions

void GameTaskPlan::taskOperate() {
    // Looked up at the time of the tap, since the list may have changed after the details were
    // drawn.
    const CTask* task = m_adapter->getCTask(m_adapter->getFocus());
    if (!task) {
        return;
    }
    if (isRepeatable(shownList())) {
        operateRepeatable(*task);
    } else if (shownList() == kQueryAccepted) {
        goToTask();
    } else if (task->checkAcceptTask()) {
        // Reached only from the acceptable list; the two others were handled above.
        operate(kOperateAccept);
    } else {
        toastText(kLevelTooLowText);
        toastText(kHowToLevelText);
    }
}

// A task that is neither done nor under way counts as not yet accepted, and is taken only if no
// other task of this list is held.
void GameTaskPlan::operateRepeatable(const CTask& task) {
    if (task.isTaskStatus(kTaskDone)) {
        operate(kOperateSubmit);
    } else if (task.isTaskStatus(kTaskUnderWay)) {
        askToFinish(task);
    } else if (!isHadTaskReceived()) {
        operate(kOperateAccept);
    }
}

// The task is named by its row in the shown list, not by id, so the adapter's list and focus must
// still be those the player sees.
bool GameTaskPlan::operate(ETaskOperator operation) {
    return tasks().operateTask(shownList(), operation, m_adapter->getFocus());
}

void GameTaskPlan::goToTask() {
    // The window stays open if the operation is refused.
    if (operate(kOperateAutoNext)) {
        close();
    }
}

// Besides answering, it tells the player why a second task can't be taken, so call it only when an
// accept was really tried.
bool GameTaskPlan::isHadTaskReceived() const {
    const bool held = tasks().holdsTaskOf(shownList());
    if (held) {
        toastText(kOneAtATimeText);
    }
    return held;
}

void GameTaskPlan::askToFinish(const CTask& task) {
    if (!checkDiamonds(task_rules::kFinishDiamonds)) {
        return;
    }
    // By id, since the list may change while the question stands.
    const auto finish = [serverId = task.getUid()] { tasks().sendCompleteTask(tasks().getTaskByid(serverId)); };
    ask({.message = clientText(kFinishQuestionText, task_rules::kFinishDiamonds),
         .right = {{.action = finish, .green = true}}});
}

void GameTaskPlan::refreshRewardTasks() {
    // With none left, the player gets a message and no request is sent.
    if (tasks().getRewardRefreshesLeft() <= 0) {
        toastText(kNoRefreshText);
        return;
    }
    tasks().sendRefrshRewardTask();
    showRefreshesLeft();
}
