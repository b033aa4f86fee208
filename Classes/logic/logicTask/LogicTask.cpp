/*
 * Holds the hero's tasks, follows the server's messages about them and builds the lists that
 * others query. Tasks live in two maps: those the server holds, by server id, and local ones made
 * from the tables, by task id. The lists only borrow pointers into both, so a task has to be
 * unlisted before it is deleted. A change marks lists dirty and fires events, and a list is
 * rebuilt when next asked for. Requests are checked here first, but a task's status changes only
 * when the server answers.
 */
#include "logic/logicTask/LogicTask.h"

#include "data/Tables.h"
#include "data/TaskRules.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicHero/LogicAttrib.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicMap/LogicData.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicTeam/LogicTeam.h"
#include "net/Codes.h"
#include "net/messages/TaskMessages.h"

#include <algorithm>
#include <fmt/format.h>
#include <iterator>

namespace {

using Define = CDatasetTask_base_defineData;

int heroLevel() {
    return LogicHeroData::getSingleton()->getLevel();
}

int currentScreen() {
    return LogicMap::getSingleton()->getScreenId();
}

template <class Predicate>
void appendIf(LogicTask::TaskList& to, const LogicTask::TaskList& from, Predicate matches) {
    std::ranges::copy_if(from, std::back_inserter(to), matches);
}

} // namespace

void LogicTask::init() {
    initFun();
    initData();
    subscribe(GlobalEventSet::getSingleton(), GlobalEventSet::kLandSceneStarted, {&LogicTask::onSceneChange, this});
    subscribe(LogicAttrib::getSingleton(), kAttrLevel, {&LogicTask::onLevelChange, this});
    subscribe(LogicAttrib::getSingleton(), kAttrVipLevel, {&LogicTask::onVipLevelChange, this});
}

// Both steps are needed: clear drops the tasks and what points to them, initData sets the counters
// and flags back. Handlers and subscriptions stay from init.
void LogicTask::reset() {
    clear();
    initData();
}

void LogicTask::initFun() {
    registeFunc(&LogicTask::processTaskAccept);
    registeFunc(&LogicTask::processTaskReward);
    registeFunc(&LogicTask::processTaskRefrsh);
    registeFunc(&LogicTask::processTaskInfo);
    registeFunc(&LogicTask::processTaskStatus);
    // The message type is spelled out because the handler takes no parameter to deduce it from.
    registeFunc<MSG_REFRESH_LOOP_TASK>(&LogicTask::processTaskClear);
    registeFunc(&LogicTask::processTaskRefrshCount);
}

void LogicTask::initData() {
    m_mainTaskId = 0;
    m_npcListOwner = 0;
    m_rewardRefreshesLeft = 0;
    m_rewardFinished = 0;
    m_dailyFinished = 0;
    m_loaded = false;
    m_refreshPending = false;
    m_theatrePlaying = false;
    resetDirty();
    for (const auto& theatre : allRows<CDatasetTheatreData>()) {
        if (theatre.trigger == kTriggerMonster) {
            m_theatreMonsters.insert(theatre.triggerValue);
        }
    }
}

// The lists and m_navTask point into the two maps, so they have to be emptied together with them.
void LogicTask::clear() {
    m_navTask = nullptr;
    m_finishedIds.clear();
    m_lists.fill({});
    m_localTasks.clear();
    m_tasks.clear();
}

// Messages

void LogicTask::processTaskInfo(const MSG_LOAD_TASK_INFO_R& page) {
    addTaskInfo(page.entries());
    // A full page means that another follows; a shorter one, even an empty one, is the last. With
    // room for 20, 45 tasks come as 20, 20 and 5, and 40 tasks as 20, 20 and 0.
    if (page.entries().size() == MSG_LOAD_TASK_INFO_R::capacity()) {
        return;
    }
    // Has to come before onSceneChange, which does nothing until the tasks are loaded.
    m_loaded = true;
    // The pages were added without notice, so lists built in the meantime are out of date.
    resetDirty();
    onSceneChange();
    fireEvent(kTaskChanged);
    sendRefrshCount();
    fireEvent(kLoaded);
}

// A task new to the server's map starts as acceptable, so the data of the reply counts as a change
// of status. That fires kAccepted and removes the local task of the same id.
void LogicTask::processTaskAccept(const MSG_ACCEPT_TASK_R& reply) {
    if (CTask* task = reply.result == kResultOk ? findOrCreate(reply.task) : nullptr) {
        task->setTaskData(reply.task.data, true);
    }
}

void LogicTask::processTaskStatus(const MSG_TASK_STATUS_CHANGED& message) {
    if (CTask* task = getTaskByid(message.serverId)) {
        task->setTaskData(message.data, true);
    }
}

void LogicTask::processTaskReward(const MSG_REFRESH_REWARD_TASK_R& reply) {
    // Cleared on failure as well, or no automatic refresh would be sent again.
    m_refreshPending = false;
    if (reply.result != kResultOk) {
        return;
    }
    // The old tasks go before the new ones are added; the other way round the new ones would be
    // cleared too.
    clearRewardTask();
    addTaskInfo(reply.entries());
    setTaskDirty(kQueryReward, true);
    sendRefrshCount();
}

void LogicTask::processTaskRefrsh(const MSG_REFRESHED_LOOP_TASK& message) {
    // addTaskInfo changes tasks silently, so the lists have to be marked by hand.
    addTaskInfo(message.entries());
    setTaskDirty(kQueryDaily, true);
    setTaskDirty(kQueryLiveness, true);
}

void LogicTask::processTaskClear() {
    clearDailyTask();
    setTaskDirty(kQueryDaily, true);
    setTaskDirty(kQueryLiveness, true);
}

// The server's number replaces the one counted down here. If the reward list is empty, this reply
// is also what sets off the next refresh.
void LogicTask::processTaskRefrshCount(const MSG_REFRESH_REWARD_TASK_REMAIN_COUNT_R& reply) {
    m_rewardRefreshesLeft = reply.refreshesLeft;
    autoRefrshRewardTask();
}

// Requests

bool LogicTask::operateTask(EQueryType type, ETaskOperator operation, int index) {
    const CTask* task = getTaskFromIndex(type, index);
    if (!task) {
        return false;
    }
    switch (operation) {
    case kOperateAccept: sendAcceptTask(task); break;
    case kOperateSubmit: sendSubmitTask(task); break;
    case kOperateAbandon: sendAbandonTask(task); break;
    case kOperateComplete: sendCompleteTask(task); break;
    case kOperateAutoNext: return task->autoNext(true);
    }
    return true;
}

void LogicTask::sendAcceptTask(const CTask* task) const {
    if (task && task->checkAcceptTask()) {
        // A local task has server id 0, so the task id goes along to name it.
        sendMsg(MSG_ACCEPT_TASK{.taskId = task->getTaskId(), .serverId = task->getUid()});
    }
}

void LogicTask::sendSubmitTask(const CTask* task) const {
    if (task && task->checkSubmitTask()) {
        sendMsg(MSG_SUBMIT_TASK{.serverId = task->getUid()});
    }
}

void LogicTask::sendAbandonTask(const CTask* task) const {
    if (task && task->checkAbandonTask()) {
        sendMsg(MSG_ABANDON_TASK{.serverId = task->getUid()});
    }
}

void LogicTask::sendCompleteTask(const CTask* task) const {
    if (task && task->checkCompleteTask()) {
        sendMsg(MSG_COMPLETE_TASK_WITH_DIAMOND{.serverId = task->getUid()});
    }
}

void LogicTask::sendTalkNpc(const CTask* task, int npcId) const {
    if (task) {
        sendMsg(MSG_TALK_WITH_NPC{.npcId = npcId, .serverId = task->getUid()});
    }
}

bool LogicTask::checkRefrshRewardTask() const {
    return heroLevel() >= task_rules::kRewardLevel && m_rewardRefreshesLeft > 0;
}

void LogicTask::sendRefrshRewardTask() {
    if (checkRefrshRewardTask()) {
        sendMsg(MSG_REFRESH_REWARD_TASK{});
        // Counted down at once, without waiting for the reply: with 1 left, a second call is
        // already refused by the check. After a successful refresh the server is asked for its own
        // number.
        --m_rewardRefreshesLeft;
        m_refreshPending = true;
    }
}

void LogicTask::sendRefrshCount() const {
    sendMsg(MSG_REFRESH_REWARD_TASK_REMAIN_COUNT{});
}

// The tasks

void LogicTask::addTaskInfo(std::span<const TaskInfo> infos) {
    for (const TaskInfo& info : infos) {
        const TASK_STATUS status = task_rules::statusOf(info.data);
        const auto* define = findRow<Define>(info.taskId);
        if (!define || status == kTaskNotShown) {
            continue;
        }
        // A finished ordinary task leaves only its id behind. A finished special one is kept as a
        // task, because buildRepeatable counts it.
        if (status == kTaskFinished && !CTask::isSpecil(define->type)) {
            recordFinished(*define);
        } else if (CTask* task = findOrCreate(info)) {
            task->setTaskData(info.data, false);
            if (define->type == kTaskMain) {
                // An open main task shows how far the story has come: if 105 follows 104 and is
                // open, 104 is the last one finished.
                m_mainTaskId = define->previousTaskId;
            }
        }
    }
}

// The caller still has to set the data, since a new task starts as acceptable. Without a
// definition the map is not touched, so no empty entry is left in it.
CTask* LogicTask::findOrCreate(const TaskInfo& info) {
    if (CTask* known = getTaskByid(info.serverId)) {
        return known;
    }
    auto task = CTask::create(info.serverId, info.taskId);
    return task ? (m_tasks[info.serverId] = std::move(task)).get() : nullptr;
}

void LogicTask::recordFinished(const Define& define) {
    m_finishedIds.insert(define.id);
    if (define.type == kTaskMain) {
        // Finished tasks can arrive in any order, and an earlier one must not set the main line
        // back.
        m_mainTaskId = std::max(m_mainTaskId, define.id);
    }
}

// The id has to be recorded first, because checkAcceptTask reads it. An automatic successor is
// then requested at once.
void LogicTask::updateFinishTask(const CTask& task) {
    recordFinished(task.getDefine());
    setTaskDirty(kQueryAcceptable, true);
    autoAcceptTask();
}

void LogicTask::clearTask(TASK_TYPE type) {
    // The loop runs over a separate list of pointers, so erasing from m_tasks does not upset it.
    // Each task is unlisted while it still exists.
    for (const CTask* task : serverTasksIf([type](const CTask& each) { return each.isTaskType(type); })) {
        unlist(task);
        m_tasks.erase(task->getUid());
    }
}

void LogicTask::clearDailyTask() {
    clearTask(kTaskDaily);
    clearTask(kTaskLiveness);
}

void LogicTask::removeLocalTask(int taskId) {
    // extract takes the task out of the map but keeps it alive until the end of this block, so
    // unlist still works with a live address.
    if (const auto local = m_localTasks.extract(taskId)) {
        unlist(local.mapped().get());
    }
}

// A task can stand in several lists at once, such as accepted, area and navigation, so all of them
// are searched.
void LogicTask::unlist(const CTask* task) {
    for (TaskList& list : m_lists) {
        std::erase(list, task);
    }
    if (m_navTask == task) {
        m_navTask = nullptr;
    }
}

CTask* LogicTask::getTaskByid(std::uint64_t serverId) const {
    const auto found = m_tasks.find(serverId);
    return found != m_tasks.end() ? found->second.get() : nullptr;
}

// Searches the whole map, which is keyed by server id and not by task id. Local tasks are not
// found here.
CTask* LogicTask::getTaskByTypeid(int taskId) const {
    const auto found =
        std::ranges::find_if(m_tasks, [taskId](const auto& entry) { return entry.second->getTaskId() == taskId; });
    return found != m_tasks.end() ? found->second.get() : nullptr;
}

// Made on first use and then kept, so the pointers in the lists stay valid until removeLocalTask
// or clear.
CTask* LogicTask::getLocalTask(int taskId) {
    if (const auto found = m_localTasks.find(taskId); found != m_localTasks.end()) {
        return found->second.get();
    }
    auto task = CTask::create(0, taskId);
    return task ? (m_localTasks[taskId] = std::move(task)).get() : nullptr;
}

// `checkLevel` false leaves out just the level. Special tasks skip the test for being known or
// finished, as they may be done again.
bool LogicTask::checkAcceptTask(const Define& define, bool checkLevel) const {
    if (!CTask::isSpecil(define.type)) {
        const CTask* known = getTaskByTypeid(define.id);
        // A side task is done once: its reward is not to be had twice.
        if ((known && !known->isTaskStatus(kTaskAcceptable)) || isTaskFinish(define.id)) {
            return false;
        }
    }
    if (checkLevel && heroLevel() < define.minLevel) {
        return false;
    }
    // The main line goes by number, not by the set of finished ids. With 104 finished, 105 after
    // 104 passes, 106 after 105 fails because 104 is below 105, and 104 itself fails because it is
    // not above 104.
    const bool isNext = define.type == kTaskMain ? define.id > m_mainTaskId && m_mainTaskId >= define.previousTaskId
                                                 : define.previousTaskId == 0 || isTaskFinish(define.previousTaskId);
    // The screen counts only for an automatic task that names one. Such a task can't be accepted
    // anywhere else, not even by hand.
    const bool boundToScreen = define.automatic != 0 && define.autoAcceptScreenId != 0;
    return isNext && (!boundToScreen || define.autoAcceptScreenId == currentScreen());
}

// The lists

EQueryType LogicTask::getQueryType(TASK_TYPE type, TASK_STATUS status) {
    switch (type) {
    case kTaskDaily: return kQueryDaily;
    case kTaskReward: return kQueryReward;
    case kTaskLiveness: return kQueryLiveness;
    default: return status == kTaskAcceptable ? kQueryAcceptable : kQueryAccepted;
    }
}

void LogicTask::setTaskDirty(EQueryType type, bool dirty) {
    if (type >= kQueryCount) {
        return;
    }
    m_dirty[type] = dirty;
    // Clearing a mark is silent; only setting one reaches the other lists and the listeners.
    if (!dirty) {
        return;
    }
    if (type == kQueryAcceptable || type == kQueryAccepted) {
        // The NPC list is drawn from these two and would otherwise go on showing their old state.
        m_dirty[kQueryNpc] = true;
        m_dirty[kQueryAutomatic] = true;
    }
    m_dirty[kQueryNavigation] = true;
    // The chosen task may no longer be the best one, so getNavigationTask has to choose again.
    m_navTask = nullptr;
    // The number of the list is also the number of the event.
    fireEvent(static_cast<int>(type));
}

// Gives a reference to the stored list, which changes with the next rebuild or unlisting. A loop
// that fires events or sends requests should run over a copy, as the automatic steps below do.
const LogicTask::TaskList& LogicTask::QueryTask(EQueryType type) {
    if (type >= kQueryCount) {
        type = kQueryAcceptable;
    }
    // The NPC list depends on which NPC is asked about, so only QueryTaskByNpc can build it.
    if (m_dirty[type] && type != kQueryNpc) {
        m_lists[type] = buildList(type);
        m_dirty[type] = false;
    }
    return m_lists[type];
}

template <class Predicate>
LogicTask::TaskList LogicTask::serverTasksIf(Predicate matches) const {
    TaskList list;
    for (const auto& [serverId, task] : m_tasks) {
        if (matches(*task)) {
            list.push_back(task.get());
        }
    }
    return list;
}

template <class Predicate>
LogicTask::TaskList LogicTask::localTasksIf(Predicate matches) {
    TaskList list;
    for (const Define& define : allRows<Define>()) {
        // The predicate comes first, so no local task is made for a definition that doesn't match.
        if (CTask* task = matches(define) ? getLocalTask(define.id) : nullptr) {
            list.push_back(task);
        }
    }
    return list;
}

LogicTask::TaskList LogicTask::buildList(EQueryType type) {
    switch (type) {
    case kQueryAccepted: return serverTasksIf([](const CTask& task) { return !task.isTaskSpecial() && task.isHeld(); });
    case kQueryDaily: return buildRepeatable(kTaskDaily, m_dailyFinished);
    case kQueryReward: return buildRepeatable(kTaskReward, m_rewardFinished);
    case kQueryLiveness: {
        TaskList list = serverTasksIf(
            [](const CTask& task) { return task.isTaskType(kTaskLiveness) && !task.isTaskStatus(kTaskNotShown); });
        std::ranges::sort(list, CTask::compareLivenessTask);
        return list;
    }
    // Takes in each automatic task whether or not it can be accepted now; autoAcceptTask checks
    // that when it runs.
    case kQueryAutomatic: return localTasksIf([](const Define& define) { return define.automatic != 0; });
    case kQueryArea: return buildAreaList();
    case kQueryNavigation: return buildNavigationList();
    default:
        // The next main-line task shows before its level is reached, as a goal.
        return localTasksIf([this](const Define& define) {
            return !CTask::isSpecil(define.type) && checkAcceptTask(define, define.type != kTaskMain);
        });
    }
}

// Takes the finished tasks out of the list but reports their number through `finished`. With 10
// tasks of which 3 are finished, the list has 7 and `finished` is 3.
LogicTask::TaskList LogicTask::buildRepeatable(TASK_TYPE type, int& finished) const {
    TaskList list =
        serverTasksIf([type](const CTask& task) { return task.isTaskType(type) && !task.isTaskStatus(kTaskNotShown); });
    finished =
        static_cast<int>(std::erase_if(list, [](const CTask* task) { return task->isTaskStatus(kTaskFinished); }));
    return list;
}

LogicTask::TaskList LogicTask::buildAreaList() {
    const int areaId = LogicMap::getSingleton()->getAreaId();
    TaskList list;
    for (const EQueryType source : {kQueryAccepted, kQueryDaily, kQueryReward}) {
        appendIf(list, QueryTask(source), [areaId](const CTask* task) {
            return task->isTaskStatus(kTaskUnderWay) && task->isTaskNavigation(areaId);
        });
    }
    return list;
}

LogicTask::TaskList LogicTask::buildNavigationList() {
    TaskList list = serverTasksIf([](const CTask& task) {
        return !task.isTaskSpecial() && !task.isTaskStatus(kTaskFinished) && !task.isTaskStatus(kTaskNotShown);
    });
    // The acceptable list may hold a main task above the hero's level. The full check drops it, so
    // the hero isn't led to a task that can't be accepted yet.
    appendIf(list, QueryTask(kQueryAcceptable), [](const CTask* task) { return task->checkAcceptTask(); });
    return list;
}

// Remembers the list of one NPC at a time; asking about another rebuilds it even when nothing has
// changed.
const LogicTask::TaskList& LogicTask::QueryTaskByNpc(int npcId) {
    TaskList& list = m_lists[kQueryNpc];
    if (npcId == m_npcListOwner && !m_dirty[kQueryNpc]) {
        return list;
    }
    list.clear();
    appendIf(list, QueryTask(kQueryAcceptable),
             [npcId](const CTask* task) { return task->isTaskBindNpc(npcId) && task->checkAcceptTask(); });
    appendIf(list, QueryTask(kQueryAccepted), [npcId](const CTask* task) { return task->isTaskBindNpc(npcId); });
    std::ranges::sort(list, CTask::compareTask);
    m_dirty[kQueryNpc] = false;
    m_npcListOwner = npcId;
    return list;
}

CTask* LogicTask::getTaskFromIndex(EQueryType type, int index) {
    const TaskList& list = QueryTask(type);
    return index >= 0 && index < std::ssize(list) ? list[index] : nullptr;
}

// The choice holds until a list is marked dirty or the task is unlisted. An empty list has to be
// caught first, because std::ranges::min needs at least one element.
CTask* LogicTask::getNavigationTask() {
    if (!m_navTask) {
        const TaskList& candidates = QueryTask(kQueryNavigation);
        m_navTask = candidates.empty() ? nullptr : std::ranges::min(candidates, CTask::compareTask);
    }
    return m_navTask;
}

// The main task in hand, or else the last one known to be finished.
int LogicTask::getCurrentMainTaskID() {
    const TaskList& held = QueryTask(kQueryAccepted);
    const auto found = std::ranges::find(held, kTaskMain, &CTask::getTaskType);
    return found != held.end() ? (*found)->getTaskId() : m_mainTaskId;
}

bool LogicTask::holdsTaskOf(EQueryType type) {
    return std::ranges::any_of(QueryTask(type), &CTask::isHeld);
}

int LogicTask::countDone(EQueryType type) {
    return static_cast<int>(std::ranges::count(QueryTask(type), kTaskDone, &CTask::getTaskStatus));
}

std::string LogicTask::getTaskSumbitStr(bool daily) {
    // Has to run before the counter is read, because rebuilding the list is what updates it. With
    // 7 open and 3 finished the text is "3/10".
    const auto open = std::ssize(QueryTask(daily ? kQueryDaily : kQueryReward));
    const int finished = daily ? m_dailyFinished : m_rewardFinished;
    return fmt::format("{}/{}", finished, finished + open);
}

// What happens by itself

void LogicTask::onSceneChange() {
    if (!m_loaded) {
        return;
    }
    autoAcceptTask();
    autoSubmitTask();
    autoThwatreTask();
    // Marked before autoTaskTime, which reads this list and needs it for the new area.
    setTaskDirty(kQueryArea, true);
    autoTaskTime();
}

// Tasks held back by their level may now be acceptable, and the hero may have reached the level
// for reward tasks.
void LogicTask::onLevelChange() {
    setTaskDirty(kQueryAcceptable, true);
    autoAcceptTask();
    autoRefrshRewardTask();
}

void LogicTask::onVipLevelChange(const RoleAttrChangeEventArgs& event) const {
    // The event can concern another role; only the hero's own VIP level leads to asking for the
    // count again.
    if (event.objectId == LogicHeroData::getSingleton()->roleId) {
        sendRefrshCount();
    }
}

void LogicTask::autoAcceptTask() {
    // Runs over a copy, since listeners to the event may cause the stored list to be rebuilt or a
    // task to be unlisted.
    for (CTask* task : TaskList(QueryTask(kQueryAutomatic))) {
        if (!checkAcceptTask(task->getDefine(), true)) {
            continue;
        }
        if (task->getDefine().autoAcceptScreenId != 0) {
            fireEvent(kAutoAccepting, EventTask(task));
        }
        sendAcceptTask(task);
    }
}

// Called on a change of scene and when such a task becomes done, so it works whether the hero
// reaches the screen before or after finishing.
void LogicTask::autoSubmitTask() {
    for (CTask* task : TaskList(QueryTask(kQueryAccepted))) {
        const int screenId = task->getDefine().autoSubmitScreenId;
        if (task->isTaskStatus(kTaskDone) && screenId != 0 && screenId == currentScreen()) {
            fireEvent(kAutoSubmitting, EventTask(task));
            sendSubmitTask(task);
        }
    }
}

// The list leaves finished tasks out, so it is empty once they are all finished. Before loading
// ends it would look empty too, hence m_loaded. The round of refresh and count stops when tasks
// arrive or no refresh is left.
void LogicTask::autoRefrshRewardTask() {
    // A list that is only waiting for its tasks must not cost a refresh.
    if (m_loaded && !m_refreshPending && QueryTask(kQueryReward).empty()) {
        sendRefrshRewardTask();
    }
}

void LogicTask::autoTaskTime() {
    const LogicMap* map = LogicMap::getSingleton();
    // The clock starts on the first scene of an area outside the city. Later scenes of the same
    // area leave it running.
    if (map->isInCity() || !map->isFirstScene()) {
        return;
    }
    for (CTask* task : QueryTask(kQueryArea)) {
        if (task->isTimeTask()) {
            task->resetTime();
        }
    }
}

// Theatres

void LogicTask::autoThwatreTask() {
    checkTheatre_Imp(kTriggerScreen, currentScreen());
    // Task id 0 looks up the theatres that belong to no task.
    checkTheatre(kTriggerScreenWithoutTask, 0, currentScreen());
}

// Does not stop at the first hit: each task under way is asked, so one trigger can start theatres
// for several tasks.
bool LogicTask::checkTheatre_Imp(ETaskTriggerType trigger, int value) {
    bool started = false;
    for (const CTask* task : TaskList(QueryTask(kQueryAccepted))) {
        if (task->isTaskStatus(kTaskUnderWay) && checkTheatre(trigger, task->getTaskId(), value)) {
            started = true;
        }
    }
    return started;
}

// Starts at most one theatre, the first that matches. Accepting and finishing happen once for a
// task, so their value is not compared; the other triggers need the same value as well.
bool LogicTask::checkTheatre(ETaskTriggerType trigger, int taskId, int value) {
    const bool anyValue = trigger == kTriggerAccept || trigger == kTriggerFinish;
    for (const CDatasetTheatreData* theatre : LogicData::getSingleton()->theatres.Query(taskId)) {
        if (theatre->trigger == trigger && (anyValue || theatre->triggerValue == value)) {
            fireEvent(kTheatreStarted, EventTheatre(theatre->id));
            return true;
        }
    }
    return false;
}

// Announces only the end, as the start has its own event in checkTheatre.
void LogicTask::setTheaterStatus(bool playing) {
    m_theatrePlaying = playing;
    if (!playing) {
        fireEvent(kTheatreEnded);
    }
}

// True while a theatre plays and the hero is alone, which includes a team without teammates. With
// teammates it is false even during a theatre.
bool LogicTask::isTaskTheaterStop() const {
    const LogicTeam* team = LogicTeam::getSingleton();
    return m_theatrePlaying && (!team->haveTeam() || team->getTeammates().empty());
}
