// One of the hero's tasks: the server's progress and status, and all that the tables say about it. LogicTask owns the
// tasks and deletes them as they are accepted or replaced, so keep a task's id and not its address.
#pragma once

#include "app/ModuleID.h"
#include "data/records/TaskRecords.h"
#include "logic/EventArgs.h"
#include "net/records/TaskRecords.h"

#include <cstdint>
#include <memory>
#include <string>

class CTask;

struct EventTask : EventArgs {
    explicit EventTask(CTask* task) : task(task) {}
    CTask* task;
};

class CTask {
public:
    // Where the task leads next.
    enum NavigationType {
        kNavigateNowhere = 0,
        kNavigateToOtherCity = 1,
        kNavigateToPortal = 2,
        kNavigateToNpc = 3,
        kNavigateToWindow = 4,
    };

    struct NpcNames {
        std::string giver;
        std::string taker;
    };

    // Null for a task without a definition.
    static std::unique_ptr<CTask> create(std::uint64_t uid, int taskId);
    CTask(std::uint64_t uid, const CDatasetTask_base_defineData& define);

    // 0 for a task that the server does not hold yet.
    std::uint64_t getUid() const { return m_uid; }
    int getTaskId() const { return m_define->id; }
    const CDatasetTask_base_defineData& getDefine() const { return *m_define; }
    TASK_TYPE getTaskType() const { return m_define->type; }
    TASK_STATUS getTaskStatus() const;
    bool isTaskType(TASK_TYPE type) const { return getTaskType() == type; }
    bool isTaskStatus(TASK_STATUS status) const { return getTaskStatus() == status; }
    bool isTaskSubType(TASK_TARGET_TYPE kind) const { return m_define->targetType == kind; }
    // Under way or done.
    bool isHeld() const { return isTaskStatus(kTaskUnderWay) || isTaskStatus(kTaskDone); }
    // Daily, reward and liveness tasks, which the server deals out.
    static bool isSpecil(TASK_TYPE type);
    bool isTaskSpecial() const { return isSpecil(getTaskType()); }

    // With `notify`, the module's lists and events follow.
    void setTaskData(std::uint32_t data, bool notify);

    bool checkAcceptTask() const;
    bool checkSubmitTask() const { return isTaskStatus(kTaskDone); }
    bool checkAbandonTask() const { return isTaskType(kTaskDaily); }
    // Whether it can be finished at once, for diamonds.
    bool checkCompleteTask() const;

    // A text without a row is empty.
    std::string getTaskName() const;
    std::string getTaskResume() const;
    std::string getTaskDescription() const;
    NpcNames getNpcName() const;
    // "1/3", with each monster's name for a hunt.
    std::string getTaskStatusDes() const;
    // The time limit and the stars that a stage has to be cleared with.
    std::string getTaskAddCondition() const;
    // Null without a reward.
    const CDatasetTask_rewardData* getTaskPay() const;

    // Each call moves its speaker on by one line. With `talk`, a task under way may use the lines of its visits.
    std::string getNpcDialog(TASK_STATUS status, bool talk);
    std::string getPlayerDialog(TASK_STATUS status, bool talk);
    // Of the offer.
    int getNpcDialogCount() const;
    int getNpcDialogIndex() const { return m_npcDialogIndex; }
    void initDialogIndex();

    // In seconds: the limit, and what is left of it.
    int getTaskTime() const;
    bool isTimeTask() const { return getTaskTime() != 0; }
    int getTime();
    void setTime(int seconds) { m_time = seconds; }
    void resetTime() { m_time = getTaskTime(); }

    // Whether its next step is at that NPC.
    bool isTaskBindNpc(int npcId) const { return npcId != 0 && nextNpc() == npcId; }
    // Whether its objective lies in that area.
    bool isTaskNavigation(int areaId) const;
    NavigationType getNavigationType() const;
    // Sets the hero on the way to the next step, or opens the window for it. False when it has done neither.
    bool autoNext(bool withHints) const;
    static bool autodoTransmit(int areaId);
    static bool autoOpenUi(ModuleID window);

    static bool compareTask(const CTask* a, const CTask* b);
    static bool compareLivenessTask(const CTask* a, const CTask* b);

private:
    struct Progress {
        int done = 0;
        int total = 1;
    };

    void toStatus(TASK_STATUS status);
    // The row of that table which is keyed by this task, or null.
    template <class Target>
    const Target* target() const;
    // The visits of a task that is under way and has lines for them, or null.
    const CDatasetTask_target_worldData* ownLines(bool talk) const;
    TaskExchange exchangeFor(TASK_STATUS status, int line) const;
    std::string killText() const;
    Progress progress() const;
    // 0 when the next step is not a talk.
    int nextNpc() const;
    int targetArea() const;
    int targetScreen() const;
    bool goToObjective(bool withHints) const;
    bool goToArea() const;

    std::uint32_t m_data;
    std::uint64_t m_uid;
    const CDatasetTask_base_defineData* m_define;
    int m_time = 0;
    int m_npcDialogIndex = 0;
    int m_playerDialogIndex = 0;
};
