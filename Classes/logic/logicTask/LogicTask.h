// The hero's tasks and the lists that show them. It sends the task requests, accepts and hands in automatic tasks, and
// starts the story scenes ("theatres") that tasks trigger.
#pragma once

#include "data/records/GuideRecords.h"
#include "logic/Logic.h"
#include "logic/logicTask/CTask.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

struct MSG_ACCEPT_TASK_R;
struct MSG_LOAD_TASK_INFO_R;
struct MSG_REFRESH_REWARD_TASK_R;
struct MSG_REFRESH_REWARD_TASK_REMAIN_COUNT_R;
struct MSG_REFRESHED_LOOP_TASK;
struct MSG_TASK_STATUS_CHANGED;
struct RoleAttrChangeEventArgs;

// Each is also the event that says that this list has changed.
enum EQueryType : unsigned {
    kQueryAcceptable = 0,
    kQueryAccepted = 1, // main-line and side tasks that are under way or done
    kQueryDaily = 2,
    kQueryReward = 3,
    kQueryLiveness = 4,
    kQueryNpc = 5,
    kQueryAutomatic = 6,
    kQueryArea = 7, // under way, with the objective in the hero's area
    kQueryNavigation = 8,
    kQueryCount = 9,
};

enum ETaskOperator { kOperateAccept, kOperateSubmit, kOperateAbandon, kOperateComplete, kOperateAutoNext };

struct EventTheatre : EventArgs {
    explicit EventTheatre(int theatreId) : theatreId(theatreId) {}
    int theatreId;
};

class LogicTask : public LogicNet<LogicTask> {
public:
    enum Event {
        kAcceptableChanged = kQueryAcceptable,
        kAcceptedChanged = kQueryAccepted,
        kDailyChanged = kQueryDaily,
        kRewardChanged = kQueryReward,
        kLivenessChanged = kQueryLiveness,
        kAutoAccepting = 6, // EventTask
        kAreaTasksChanged = kQueryArea,
        kAutoSubmitting = 10, // EventTask
        kTaskChanged = 11,    // any task's data, or all at loading
        kTheatreStarted = 12, // EventTheatre
        kTheatreEnded = 13,
        kAccepted = 14, // EventTask, as are the next two
        kFinished = 15,
        kDone = 16,
        kLoaded = 17,
    };

    using TaskList = std::vector<CTask*>;

    void init() override;
    void reset() override;
    void destory() override { clear(); }

    // A list is rebuilt in place, so copy one to walk it while firing events.
    const TaskList& QueryTask(EQueryType type);
    const TaskList& QueryTaskByNpc(int npcId);
    static EQueryType getQueryType(TASK_TYPE type, TASK_STATUS status);
    // These give null when there is no such task.
    CTask* getTaskFromIndex(EQueryType type, int index);
    CTask* getNavigationTask();
    CTask* getTaskByid(std::uint64_t serverId) const;
    CTask* getTaskByTypeid(int taskId) const;
    CTask* getLocalTask(int taskId);

    bool isLoaded() const { return m_loaded; }
    // The one that the hero holds, else the last that was finished.
    int getCurrentMainTaskID();
    bool isTaskFinish(int taskId) const { return m_finishedIds.contains(taskId); }
    // Whether a task of that list is under way or done.
    bool holdsTaskOf(EQueryType type);
    int countDone(EQueryType type);
    int getCompleteLivenessTask() { return countDone(kQueryLiveness); }
    // "2/5": how many of the daily tasks, or else of the reward tasks, are finished.
    std::string getTaskSumbitStr(bool daily);
    int getRewardRefreshesLeft() const { return m_rewardRefreshesLeft; }
    bool checkAcceptTask(const CDatasetTask_base_defineData& define, bool checkLevel) const;
    bool checkRefrshRewardTask() const;

    // False when there is no such task, or when kOperateAutoNext has nowhere to go.
    bool operateTask(EQueryType type, ETaskOperator operation, int index);
    // Each sends nothing for null, or when the task does not allow it.
    void sendAcceptTask(const CTask* task) const;
    void sendSubmitTask(const CTask* task) const;
    void sendAbandonTask(const CTask* task) const;
    void sendCompleteTask(const CTask* task) const;
    void sendTalkNpc(const CTask* task, int npcId) const;
    void sendRefrshRewardTask();
    void sendRefrshCount() const;

    void setTaskDirty(EQueryType type, bool dirty);
    bool isTaskDirty(EQueryType type) const { return type < kQueryCount && m_dirty[type]; }
    void resetDirty() { m_dirty.fill(true); }

    // For CTask, as its status changes.
    void updateDirty(TASK_TYPE type, TASK_STATUS status) { setTaskDirty(getQueryType(type, status), true); }
    void updateDirtyByTask(const CTask& task) { updateDirty(task.getTaskType(), task.getTaskStatus()); }
    void removeLocalTask(int taskId);
    void updateFinishTask(const CTask& task);
    void autoSubmitTask();

    // Each check says whether it has started a theatre.
    bool checkTheatre(ETaskTriggerType trigger, int taskId, int value);
    bool checkTheatreByMonster(int monsterId) { return checkTheatre_Imp(kTriggerMonster, monsterId); }
    bool checkTheatreByNpc(int npcId) { return checkTheatre_Imp(kTriggerNpc, npcId); }
    bool isMonsterHasTask(int monsterId) const { return m_theatreMonsters.contains(monsterId); }
    void setTheaterStatus(bool playing);
    bool isTheaterPlaying() const { return m_theatrePlaying; }
    // Whether the world waits for the theatre, which it does only for a hero who is alone.
    bool isTaskTheaterStop() const;

private:
    void initFun();
    void initData();
    void clear();

    void processTaskInfo(const MSG_LOAD_TASK_INFO_R& page);
    void processTaskAccept(const MSG_ACCEPT_TASK_R& reply);
    void processTaskStatus(const MSG_TASK_STATUS_CHANGED& message);
    void processTaskReward(const MSG_REFRESH_REWARD_TASK_R& reply);
    void processTaskRefrsh(const MSG_REFRESHED_LOOP_TASK& message);
    void processTaskClear();
    void processTaskRefrshCount(const MSG_REFRESH_REWARD_TASK_REMAIN_COUNT_R& reply);

    void addTaskInfo(std::span<const TaskInfo> infos);
    CTask* findOrCreate(const TaskInfo& info);
    void recordFinished(const CDatasetTask_base_defineData& define);
    void clearTask(TASK_TYPE type);
    void clearRewardTask() { clearTask(kTaskReward); }
    void clearDailyTask();
    void unlist(const CTask* task);

    TaskList buildList(EQueryType type);
    template <class Predicate>
    TaskList serverTasksIf(Predicate matches) const;
    template <class Predicate>
    TaskList localTasksIf(Predicate matches);
    TaskList buildRepeatable(TASK_TYPE type, int& finished) const;
    TaskList buildAreaList();
    TaskList buildNavigationList();

    void onSceneChange();
    void onLevelChange();
    void onVipLevelChange(const RoleAttrChangeEventArgs& event) const;
    void autoAcceptTask();
    void autoRefrshRewardTask();
    void autoThwatreTask();
    void autoTaskTime();
    bool checkTheatre_Imp(ETaskTriggerType trigger, int value);

    int m_mainTaskId = 0; // the last that was finished
    int m_npcListOwner = 0;
    int m_rewardRefreshesLeft = 0;
    int m_rewardFinished = 0;
    int m_dailyFinished = 0;
    CTask* m_navTask = nullptr;
    std::map<std::uint64_t, std::unique_ptr<CTask>> m_tasks; // by server id
    std::map<int, std::unique_ptr<CTask>> m_localTasks;      // not accepted yet, by task id
    std::set<int> m_finishedIds;
    std::set<int> m_theatreMonsters;
    std::array<TaskList, kQueryCount> m_lists;
    std::array<bool, kQueryCount> m_dirty{};
    bool m_loaded = false;
    bool m_refreshPending = false; // new reward tasks are on their way
    bool m_theatrePlaying = false;
};
