// The story line, errands, and the daily, reward and liveness tasks. It follows kills, stages, items and talks by
// itself; other features report their own kinds of progress with advance().
#pragma once

#include "data/records/TaskRecords.h"
#include "devserver/core/Feature.h"
#include "engine/core/Signal.h"
#include "net/records/TaskRecords.h"

#include <cstdint>
#include <functional>
#include <vector>

struct CDatasetAreaData;
struct MSG_ABANDON_TASK;
struct MSG_ACCEPT_TASK;
struct MSG_COMPLETE_TASK_WITH_DIAMOND;
struct MSG_REFRESH_REWARD_TASK;
struct MSG_REFRESH_REWARD_TASK_REMAIN_COUNT;
struct MSG_SUBMIT_TASK;
struct MSG_TALK_WITH_NPC;

namespace devserver {

class Tasks : public Feature {
public:
    static constexpr int kResultRefused = 1;
    static constexpr int kRefreshesPerDay = 3;

    explicit Tasks(Server& server);

    // Counts towards every task of that kind that the role has under way.
    void advance(Role& role, TASK_TARGET_TYPE kind, int amount = 1);

    // kTaskNotShown for a task that the role has never had.
    static TASK_STATUS statusOf(const Role& role, int taskId);
    // As the player's request does, with all its checks. The client is told either way.
    bool accept(Role& role, int taskId);
    // For a role that is not playing: the story is finished up to that task and no further, without rewards.
    void finishMainLine(Role& role, int lastTaskId);
    // The game master's override: the task's whole data word, status and progress, as the client reads it. False for
    // a task that the role does not have or a word whose status is none.
    bool setData(Role& role, std::uint64_t serverId, std::uint32_t data);

    void onWorldCreated() override;
    void keep(Role& role, Archive& archive) override;
    void onVeteranCreated(Role& role) override;
    void onBeforeEnterGame(Role& role) override;
    void onEnterGame(Role& role) override;
    void onAttributeChanged(Role& role, const AttributeChange& change) override;
    void onTick(double seconds) override;

private:
    using Define = CDatasetTask_base_defineData;
    struct Task;
    struct Journal;

    void onAccept(Role& role, const MSG_ACCEPT_TASK& request);
    void onSubmit(Role& role, const MSG_SUBMIT_TASK& request);
    void onAbandon(Role& role, const MSG_ABANDON_TASK& request);
    void onFinishAtOnce(Role& role, const MSG_COMPLETE_TASK_WITH_DIAMOND& request);
    void onTalk(Role& role, const MSG_TALK_WITH_NPC& request);
    void onRefreshRewards(Role& role, const MSG_REFRESH_REWARD_TASK&);
    void onRefreshesAsked(Role& role, const MSG_REFRESH_REWARD_TASK_REMAIN_COUNT&);

    void onKill(Role& role, int enemyId);
    void onStagePassed(Role& role, const CDatasetAreaData& area, int grade);
    void checkStanding(Role& role);

    Task& add(Role& role, const Define& define, TASK_STATUS status);
    static bool canAccept(const Role& role, const Define& define);
    static void update(Role& role, Task& task, TASK_STATUS status, std::uint32_t progress);
    static void forEachUnderWay(Role& role, const std::function<void(Task&)>& visit);
    void count(Role& role, Task& task, int amount);
    bool pay(Role& role, const Task& task);
    void startDay(Role& role);
    void dealDailyTasks(Role& role);

    std::vector<engine::Subscription> m_subscriptions;
};

} // namespace devserver
