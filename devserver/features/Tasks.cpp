/*
 * Gives each role a journal of tasks and moves its entries between acceptable, under way, done and
 * finished. The player's requests accept, hand in, give up or buy off a task, while events from
 * maps, stages, fights and the bag raise the progress of those under way. Progress is written by
 * update(), which also tells the client. Daily and liveness tasks are thrown out and dealt again
 * when the day turns, which is checked before a role enters the game and on every tick. Rewards
 * are paid only at hand-in, and a payment that fails leaves the task done.
 */
#include "devserver/features/Tasks.h"

#include "data/TableSet.h"
#include "data/TaskRules.h"
#include "data/records/MonsterRecords.h"
#include "data/records/WorldRecords.h"
#include "devserver/core/Server.h"
#include "devserver/features/Bag.h"
#include "devserver/features/Hero.h"
#include "devserver/features/Maps.h"
#include "devserver/features/Referee.h"
#include "devserver/features/Stages.h"
#include "net/messages/TaskMessages.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <list>
#include <optional>
#include <utility>

namespace devserver {

using namespace task_rules;

namespace {

// The size of one batch of reward tasks: 3 below VIP level 10, 4 from level 10 and 5 from level
// 15, as far as the pool holds that many.
constexpr int kRewardTasks = 3;
// Each of these VIP levels brings one more.
constexpr int kRewardVipLevels[] = {10, 15};

// The progress of a hunt that is over.
std::uint32_t allKills(const CDatasetTask_target_areaData& hunt) {
    std::uint32_t progress = 0;
    for (std::size_t i = 0; i < hunt.kills.size(); ++i) {
        // Each target has its own field of kCounterBits bits, the first one lowest. Counts of 5
        // and 3 give 5 | (3 << kCounterBits), so a count must fit its field or it would spill into
        // the next.
        progress |= static_cast<std::uint32_t>(hunt.kills[i].count) << (i * kCounterBits);
    }
    return progress;
}

const FeatureRegistration<Tasks> registration(Phase::Tasks);

} // namespace

struct Tasks::Task {
    std::uint64_t serverId;
    // Points at a row of the tables, which the task does not own, so the rows must stay in place
    // as long as journals refer to them.
    const Define* define;
    TASK_STATUS status;
    // Its meaning depends on the kind: packed kill counters for a hunt, the id of the last NPC
    // talked to for a talk task, and a plain count for what count() handles.
    std::uint32_t progress = 0;

    int id() const { return define->id; }
    TASK_TARGET_TYPE kind() const { return define->targetType; }
    // Accepted but not yet handed in. canAccept() uses it to allow one special task of a type at a
    // time.
    bool isHeld() const { return status == kTaskUnderWay || status == kTaskDone; }
    TaskInfo info() const { return {.taskId = id(), .serverId = serverId, .data = pack(status, progress)}; }

    // A task whose row is gone from the tables comes back without one, and is dropped.
    void keepFields(Archive& archive) { archive(serverId, define, status, progress); }
};

struct Tasks::Journal {
    std::list<Task> tasks; // a list, since a reward can raise the level and so deal out more
    std::int64_t day = 0;
    int refreshesLeft = 0;
    std::size_t nextRewardTask = 0; // they come round in turn

    // The type of the argument alone picks the overload: an int is a task's id in the tables, an
    // unsigned 64-bit value is the server id of one entry. Passing the wrong width searches for
    // the wrong thing.
    Task* find(int taskId) {
        const auto found = std::ranges::find(tasks, taskId, &Task::id);
        return found != tasks.end() ? &*found : nullptr;
    }
    const Task* find(int taskId) const { return const_cast<Journal*>(this)->find(taskId); }

    Task* find(std::uint64_t serverId) {
        const auto found = std::ranges::find(tasks, serverId, &Task::serverId);
        return found != tasks.end() ? &*found : nullptr;
    }

    // Null also when the task exists in another status, so handlers ignore a request that comes
    // too early or twice.
    Task* find(std::uint64_t serverId, TASK_STATUS status) {
        Task* task = find(serverId);
        return task && task->status == status ? task : nullptr;
    }

    // Removes tasks in whatever status they are, and pointers to them end here. The client is not
    // told; that is left to the caller.
    void drop(TASK_TYPE type) {
        tasks.remove_if([type](const Task& task) { return task.define->type == type; });
    }
};

Tasks::Tasks(Server& server) : Feature(server) {
    handle(&Tasks::onAccept);
    handle(&Tasks::onSubmit);
    handle(&Tasks::onAbandon);
    handle(&Tasks::onFinishAtOnce);
    handle(&Tasks::onTalk);
    handle(&Tasks::onRefreshRewards);
    handle(&Tasks::onRefreshesAsked);
}

void Tasks::onWorldCreated() {
    const auto listen = [this](auto& signal, auto listener) { m_subscriptions.push_back(signal.connect(listener)); };
    listen(server().feature<Referee>().monsterDied, [this](MapInstance& instance, const Fighter& monster, Role*) {
        // A kill counts for every playing role in the same map instance, not just for whoever
        // struck the blow.
        for (Role* role : server().playing()) {
            if (Maps::instanceOf(*role) == &instance) {
                onKill(*role, monster.enemy->id);
            }
        }
    });
    Stages& stages = server().feature<Stages>();
    listen(stages.passed, [this](Role& role, const auto& area, int grade) { onStagePassed(role, area, grade); });
    listen(server().feature<Maps>().roleArrived, [this](Role& role, MapInstance&) { checkStanding(role); });
    Bag& bag = server().feature<Bag>();
    listen(bag.putOn, [this](Role& role, const auto&) { advance(role, kTargetFirstHint); });
    listen(bag.itemUsed, [this](Role& role, const auto&) { advance(role, kTargetSecondHint); });
}

// The journal

TASK_STATUS Tasks::statusOf(const Role& role, int taskId) {
    const Task* task = role.state<Journal>().find(taskId);
    return task ? task->status : kTaskNotShown;
}

// Sends nothing, so callers report the new entry themselves where the client has to know. It does
// not look for an entry with the same id either; callers check or drop first.
Tasks::Task& Tasks::add(Role& role, const Define& define, TASK_STATUS status) {
    return role.change<Journal>().tasks.emplace_back(Task{server().newId(), &define, status});
}

// Replaces status and progress together: a caller that wants to keep the progress must pass it
// back in, as onSubmit() does.
void Tasks::update(Role& role, Task& task, TASK_STATUS status, std::uint32_t progress) {
    task.status = status;
    task.progress = progress;
    role.send(MSG_TASK_STATUS_CHANGED{.serverId = task.serverId, .data = pack(status, progress)});
}

bool Tasks::setData(Role& role, std::uint64_t serverId, std::uint32_t data) {
    Task* task = role.change<Journal>().find(serverId);
    // The qualifier is needed because the member function statusOf() hides the one in the
    // namespace.
    const TASK_STATUS status = task_rules::statusOf(data);
    const bool known = status == kTaskAcceptable || status == kTaskUnderWay || status == kTaskDone ||
                       status == kTaskFinished || status == kTaskNotShown;
    if (!task || !known) {
        return false;
    }
    update(role, *task, status, data & kProgressMask);
    return true;
}

// Takes the story's order from the ids. With a last id of 30, main tasks 10, 20 and 30 are entered
// as finished and 40 stays out, to be accepted next if it names 30 as its predecessor. The old
// entries go first so that none is there twice.
void Tasks::finishMainLine(Role& role, int lastTaskId) {
    role.change<Journal>().drop(kTaskMain);
    for (const Define& define : server().tables().allRows<Define>()) {
        if (define.type == kTaskMain && define.id <= lastTaskId) {
            add(role, define, kTaskFinished);
        }
    }
}

// All is done but the story's last task.
void Tasks::onVeteranCreated(Role& role) {
    int lastButOne = 0;
    for (const Define& define : server().tables().allRows<Define>()) {
        if (define.type == kTaskMain) {
            // Overwritten by each main task, so the predecessor of the last one in table order
            // remains. For tasks 1, 2 and 3 in a chain it ends as 2, which leaves 3 open. This
            // needs the rows to come in story order.
            lastButOne = define.previousTaskId;
        } else if (define.type == kTaskBranch) {
            add(role, define, kTaskFinished);
        }
    }
    finishMainLine(role, lastButOne);
}

void Tasks::onEnterGame(Role& role) {
    std::vector<TaskInfo> infos;
    for (const Task& task : role.state<Journal>().tasks) {
        infos.push_back(task.info());
    }
    role.sendPages(MSG_LOAD_TASK_INFO_R{}, infos);
    // Only a page that is not full ends the list.
    if (infos.size() % MSG_LOAD_TASK_INFO_R::capacity() == 0) {
        // If a page held 10, 20 tasks would fill two pages and need this empty third one, while 13
        // would not. An empty journal comes here too, as 0 leaves no remainder.
        role.send(MSG_LOAD_TASK_INFO_R{});
    }
}

// What comes back daily

void Tasks::onBeforeEnterGame(Role& role) {
    startDay(role);
    // On a new day startDay() has dealt already and this adds nothing. On the same day it catches
    // up on tasks the role still lacks, such as after a level gained while it was not playing.
    dealDailyTasks(role);
}

// Turns the day for roles that stay in the game past its end; on other ticks startDay() returns at
// its first comparison.
void Tasks::onTick(double) {
    for (Role* role : server().playing()) {
        startDay(*role);
    }
}

void Tasks::onAttributeChanged(Role& role, const AttributeChange& change) {
    if (change.attribute == kAttrLevel && role.isPlaying()) {
        dealDailyTasks(role);
    }
}

void Tasks::startDay(Role& role) {
    if (role.state<Journal>().day == server().clock().today()) {
        return;
    }
    auto& journal = role.change<Journal>();
    server().clock().turnDay(journal.day);
    journal.refreshesLeft = kRefreshesPerDay;
    // Unfinished and unclaimed tasks go as well. They must be gone before dealDailyTasks() runs,
    // because it skips whatever is still in the journal. Reward tasks survive the change of day.
    journal.drop(kTaskDaily);
    journal.drop(kTaskLiveness);
    role.send(MSG_REFRESH_LOOP_TASK{});
    dealDailyTasks(role);
    // Answers a question that the client has not asked, so that it learns the restored number of
    // refreshes.
    onRefreshesAsked(role, {});
}

// Those that the role's level allows and that it does not have yet. Liveness tasks need no accepting.
void Tasks::dealDailyTasks(Role& role) {
    std::vector<TaskInfo> dealt;
    for (const Define& define : server().tables().allRows<Define>()) {
        const bool comesDaily = define.type == kTaskDaily || define.type == kTaskLiveness;
        // The search ignores status, so a daily task finished today is not dealt again until
        // startDay() drops it.
        if (comesDaily && role.level() >= define.minLevel && !role.state<Journal>().find(define.id)) {
            dealt.push_back(add(role, define, define.type == kTaskDaily ? kTaskAcceptable : kTaskUnderWay).info());
        }
    }
    role.sendPages(MSG_REFRESHED_LOOP_TASK{}, dealt);
}

void Tasks::onRefreshRewards(Role& role, const MSG_REFRESH_REWARD_TASK&) {
    std::vector<const Define*> pool;
    for (const Define& define : server().tables().allRows<Define>()) {
        if (define.type == kTaskReward && role.level() >= define.minLevel) {
            pool.push_back(&define);
        }
    }
    auto& journal = role.change<Journal>();
    // Checked before anything is changed: a refused request costs no refresh and leaves the
    // present reward tasks alone.
    if (pool.empty() || journal.refreshesLeft <= 0) {
        role.send(MSG_REFRESH_REWARD_TASK_R{.result = kResultRefused});
        return;
    }
    --journal.refreshesLeft;
    // The whole previous batch goes, including tasks under way or done but not handed in.
    journal.drop(kTaskReward);
    const auto extra = std::ranges::count_if(kRewardVipLevels, [&](int vip) { return role.get(kAttrVipLevel) >= vip; });
    MSG_REFRESH_REWARD_TASK_R reply{};
    // Capped at the pool's size so that no task comes twice in one batch: VIP level 15 asks for 5,
    // but a pool of 4 gives 4.
    for (auto left = std::min(kRewardTasks + extra, std::ssize(pool)); left > 0; --left) {
        // The index keeps growing and the remainder wraps it. With a pool of 5 and a next index of
        // 3, three tasks are rows 3, 4 and 0 of the pool.
        reply.add(add(role, *pool[journal.nextRewardTask++ % pool.size()], kTaskAcceptable).info());
    }
    role.send(reply);
}

void Tasks::onRefreshesAsked(Role& role, const MSG_REFRESH_REWARD_TASK_REMAIN_COUNT&) {
    const auto left = static_cast<std::int16_t>(role.change<Journal>().refreshesLeft);
    role.send(MSG_REFRESH_REWARD_TASK_REMAIN_COUNT_R{.refreshesLeft = left});
}

// Requests

bool Tasks::canAccept(const Role& role, const Define& define) {
    if (role.level() < define.minLevel) {
        return false;
    }
    // A special task must have been dealt already and have no rival of its type in hand. Any other
    // must not be in the journal yet, and its predecessor must be finished; done but not handed in
    // is not enough.
    if (isSpecial(define.type)) {
        const auto isRival = [&](const Task& task) { return task.define->type == define.type && task.isHeld(); };
        return statusOf(role, define.id) == kTaskAcceptable &&
               std::ranges::none_of(role.state<Journal>().tasks, isRival);
    }
    return statusOf(role, define.id) == kTaskNotShown &&
           (define.previousTaskId == 0 || statusOf(role, define.previousTaskId) == kTaskFinished);
}

bool Tasks::accept(Role& role, int taskId) {
    const auto* define = server().tables().findRow<Define>(taskId);
    if (!define || !canAccept(role, *define)) {
        role.send(MSG_ACCEPT_TASK_R{.result = kResultRefused});
        return false;
    }
    Task* dealt = role.change<Journal>().find(taskId);
    Task& task = dealt ? *dealt : add(role, *define, kTaskAcceptable);
    // Set directly rather than through update(), since the reply below carries the new state.
    task.status = kTaskUnderWay;
    role.send(MSG_ACCEPT_TASK_R{.result = kResultOk, .task = task.info()});
    // The role may already stand where the task sends it. This comes after the reply, so the
    // client has the task before it hears of its progress.
    checkStanding(role);
    return true;
}

void Tasks::onAccept(Role& role, const MSG_ACCEPT_TASK& request) {
    accept(role, request.taskId);
}

void Tasks::onSubmit(Role& role, const MSG_SUBMIT_TASK& request) {
    Task* task = role.change<Journal>().find(request.serverId, kTaskDone);
    // Payment comes first: if it fails, the task stays done and can be submitted again. The
    // pointer outlives any tasks added by a level gained in pay().
    if (task && pay(role, *task)) {
        update(role, *task, kTaskFinished, task->progress);
    }
}

// Nothing is given while the bag lacks room, so the task can be handed in later.
bool Tasks::pay(Role& role, const Task& task) {
    const auto* reward = server().tables().findRow<CDatasetTask_rewardData>(task.id());
    // A task without a reward row counts as paid, so it can still be finished.
    if (!reward) {
        return true;
    }
    // A copy, because the items are changed to suit this role's career and the table row is
    // shared.
    auto props = reward->props;
    for (PropStack& prop : props) {
        prop = forCareer(prop, role.career());
    }
    // Must come before the currencies and experience: it is the step that can fail, and after a
    // refusal nothing else may have been given.
    if (!server().feature<Bag>().give(role, props)) {
        return false;
    }
    role.add(kAttrGold, reward->gold);
    role.add(kAttrDiamonds, reward->diamonds);
    role.add(kAttrGiftGold, reward->giftGold);
    server().feature<Hero>().gainExperience(role, reward->experience);
    return true;
}

void Tasks::onAbandon(Role& role, const MSG_ABANDON_TASK& request) {
    Task* task = role.change<Journal>().find(request.serverId, kTaskUnderWay);
    if (task && task->define->type == kTaskDaily) {
        // The task is not removed but returns to the status it was dealt in, with its progress
        // lost.
        update(role, *task, kTaskAcceptable, 0);
    }
}

void Tasks::onFinishAtOnce(Role& role, const MSG_COMPLETE_TASK_WITH_DIAMOND& request) {
    Task* task = role.change<Journal>().find(request.serverId, kTaskUnderWay);
    // The payment stands last in the chain, so diamonds are taken only when the task is found
    // under way and is of a special type.
    if (!task || !isSpecial(task->define->type) || !role.spend(kAttrDiamonds, kFinishDiamonds)) {
        return;
    }
    const auto* hunt = server().tables().findRow<CDatasetTask_target_areaData>(task->id());
    if (hunt && task->kind() == kTargetKill) {
        update(role, *task, kTaskDone, allKills(*hunt));
    } else {
        // More than is needed on purpose; count() cuts it down to the goal.
        count(role, *task, std::numeric_limits<std::int16_t>::max());
    }
}

void Tasks::onTalk(Role& role, const MSG_TALK_WITH_NPC& request) {
    Task* task = role.change<Journal>().find(request.serverId, kTaskUnderWay);
    const auto* world = task ? server().tables().findRow<CDatasetTask_target_worldData>(task->id()) : nullptr;
    const int npcId = request.npcId;
    if (!world || task->kind() != kTargetTalk || npcId != nextVisit(*world, progressOf(task->progress))) {
        return;
    }
    const int second = world->visits.back().npcId;
    // The NPC's id becomes the progress, from which nextVisit() tells who is due. With visits to 5
    // and then 8, talking to 5 leaves the task under way and 8 completes it; if the second id is
    // 0, the first talk is enough.
    update(role, *task, second == 0 || npcId == second ? kTaskDone : kTaskUnderWay, static_cast<std::uint16_t>(npcId));
}

// Progress

void Tasks::forEachUnderWay(Role& role, const std::function<void(Task&)>& visit) {
    for (Task& task : role.change<Journal>().tasks) {
        if (task.status == kTaskUnderWay) {
            visit(task);
        }
    }
}

void Tasks::advance(Role& role, TASK_TARGET_TYPE kind, int amount) {
    forEachUnderWay(role, [&](Task& task) {
        if (task.kind() == kind) {
            count(role, task, amount);
        }
    });
}

void Tasks::count(Role& role, Task& task, int amount) {
    TableSet& tables = server().tables();
    const Targets targets{tables.findRow<CDatasetTask_target_worldData>(task.id()),
                          tables.findRow<CDatasetTask_target_areaData>(task.id()),
                          tables.findRow<CDatasetTask_target_arenaData>(task.id()),
                          tables.findRow<CDatasetTask_target_activityData>(task.id())};
    // At least 1, so a task whose goal comes out as 0 is completed by its first event instead of
    // being done at no progress.
    const int goal = std::max(goalOf(task.kind(), targets), 1);
    // With a goal of 5, progress 3 and amount 4 give 5 and the task is done. A negative amount
    // stops at 0.
    const int reached = std::clamp(progressOf(task.progress) + amount, 0, goal);
    update(role, task, reached == goal ? kTaskDone : kTaskUnderWay, static_cast<std::uint32_t>(reached));
}

void Tasks::onKill(Role& role, int enemyId) {
    forEachUnderWay(role, [&](Task& task) {
        const auto* hunt = server().tables().findRow<CDatasetTask_target_areaData>(task.id());
        if (!hunt || task.kind() != kTargetKill) {
            return;
        }
        for (std::size_t i = 0; i < hunt->kills.size(); ++i) {
            // A full counter takes no more kills. Otherwise it would pass its count, the
            // comparison with allKills() would fail and the task could not be completed.
            if (hunt->kills[i].enemyId == enemyId && counterOf(task.progress, i) < hunt->kills[i].count) {
                // Adds one to the counter of target i and leaves the others as they are. For
                // counts of 2 and 1, the task is done only when both fields match, in whatever
                // order the kills came.
                const std::uint32_t kills = task.progress + (1u << (i * kCounterBits));
                update(role, task, kills == allKills(*hunt) ? kTaskDone : kTaskUnderWay, kills);
            }
        }
    });
}

void Tasks::onStagePassed(Role& role, const CDatasetAreaData& area, int grade) {
    // As the stage's clear time, without the time that its fight was paused. A sweep is played nowhere, and is in no
    // time.
    const auto played = server().feature<Stages>().playTime(role);
    const auto isInTime = [&](int limitSeconds) {
        // A limit of 0 means none. Under a limit of 90 seconds, 95 fails, and so does a missing
        // play time.
        return limitSeconds == 0 || (played && *played <= std::chrono::seconds(limitSeconds));
    };
    forEachUnderWay(role, [&](Task& task) {
        const auto* stage = server().tables().findRow<CDatasetTask_target_areaData>(task.id());
        // Hunts are left out because their progress is a set of counters, which a plain count from
        // here would overwrite.
        if (stage && task.kind() != kTargetKill && isMapidMatch(area.id, stage->areaId) &&
            grade >= stage->requiredGrade && isInTime(stage->timeLimitSeconds)) {
            count(role, task, 1);
        }
    });
}

// The objectives that are met by being somewhere, or by having the task's own level.
void Tasks::checkStanding(Role& role) {
    forEachUnderWay(role, [&](Task& task) {
        const auto* world = server().tables().findRow<CDatasetTask_target_worldData>(task.id());
        const bool arrived = task.kind() == kTargetReachScreen && world && world->screenId == role.position.mapId;
        // A level task is met as soon as it is accepted, because canAccept() turns away a role
        // below the task's minLevel.
        if (arrived || task.kind() == kTargetReachLevel) {
            count(role, task, 1);
        }
    });
}

void Tasks::keep(Role& role, Archive& archive) {
    Journal& journal = role.change<Journal>();
    // The same call saves and loads, so the order of the fields is the stored format.
    archive(journal.tasks, journal.day, journal.refreshesLeft, journal.nextRewardTask);
    // Must follow the reading at once: id(), kind() and drop() use the row without checking that
    // there is one.
    if (archive.reading())
        std::erase_if(journal.tasks, [](const Task& task) { return !task.define; });
}

} // namespace devserver
