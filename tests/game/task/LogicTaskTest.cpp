/*
 * Checks the rules of tasks from three sides: map ids at compile time, the client's task objects
 * and list, and the server's journal. The client's tests hand it data words or whole messages and
 * read back its texts and lists. The server's test plays a scripted client without the game
 * window, and the last test ties both together by moving a task on in the journal and waiting for
 * the window to follow.
 */
#include "data/TableSet.h"
#include "data/TaskRules.h"
#include "tests/game/task/TaskTest.h"
#include "tests/support/ScriptedClient.h"

using namespace task_rules;

// The id 3000 resolves to 3001, while 3012 and 0 come back unchanged.
static_assert(getRealMapid(3000) == 3001 && getRealMapid(3012) == 3012 && getRealMapid(0) == 0);
// The second argument is the pattern: 3000 takes in 3012 but not 4012, and 0 takes in 4012.
static_assert(isMapidMatch(3012, 3000) && !isMapidMatch(4012, 3000) && isMapidMatch(4012, 0));

TEST_F(TaskTest, ObjectivesAreDescribedFromTheDataWord) {
    launch();
    // A word holds the status and the progress. In 0x0102 the low byte gives the wolves 2 and the
    // next byte gives Greymane 1. Counts above the goal are cut to it, so 7 and 0xffff both read
    // "2/2".
    const struct {
        int taskId;
        std::uint32_t data;
        std::string_view text;
    } cases[] = {
        {10040, pack(kTaskUnderWay, 0x0102), "Wolf 2/4 Greymane 1/1 "},
        {30001, pack(kTaskUnderWay, 1), "1/2"},
        {30001, pack(kTaskUnderWay, 7), "2/2"},
        {30001, pack(kTaskUnderWay, 0xffff), "2/2"},
        {50003, pack(kTaskUnderWay, 0x0501), "1/2"}, // the arena counts in one byte
        {10020, pack(kTaskUnderWay), "0/1"},
        {10020, pack(kTaskDone), "1/1"},
    };
    for (const auto& each : cases) {
        const auto task = CTask::create(1, each.taskId);
        task->setTaskData(each.data, false);
        EXPECT_EQ(task->getTaskStatusDes(), each.text) << each.taskId;
    }
    EXPECT_EQ(CTask::create(1, 7), nullptr);
}

TEST_F(TaskTest, AFullPageWaitsForTheNextAndFinishedTasksAreNotOfferedAgain) {
    standAtPortal(veteran());
    tasks().reset();
    MSG_LOAD_TASK_INFO_R page{};
    for (const int finished : {10040, 10030, 20010}) {
        page.add({.taskId = finished, .serverId = 1, .data = pack(kTaskFinished)});
    }
    // Filled to capacity, the page tells the client that another follows, so the list counts as
    // loaded only after the empty page. The filler's id 7 is one for which CTask::create gives
    // null.
    while (page.entries().size() < page.capacity()) {
        page.add({.taskId = 7, .serverId = 2, .data = pack(kTaskUnderWay)});
    }
    veteran().send(page);
    step(3);
    EXPECT_FALSE(tasks().isLoaded());
    veteran().send(MSG_LOAD_TASK_INFO_R{});
    step(3);
    EXPECT_TRUE(tasks().isLoaded());
    // 10030 comes after 10040 in the page, so the last entry read must not win.
    EXPECT_EQ(tasks().getCurrentMainTaskID(), 10040);

    std::vector<int> offered;
    for (const CTask* task : tasks().QueryTask(kQueryAcceptable)) {
        offered.push_back(task->getTaskId());
    }
    EXPECT_THAT(offered, testing::ElementsAre(10050, 20020));
}

TEST_F(TaskTest, TheServerPaysOnceAndOnlyForWhatIsDone) {
    devserver::Role& role = newHero();
    auto client = ScriptedClient::playing(server(), role);
    EXPECT_NE(client.ask<MSG_ACCEPT_TASK_R>(MSG_ACCEPT_TASK{.taskId = 10020}).result, kResultOk);
    // Submits twice and returns the role's total gold, not the gain. A second payment for 10010
    // would show as 400.
    const auto goldAfterSubmitting = [&](int taskId) {
        const TaskInfo task = client.ask<MSG_ACCEPT_TASK_R>(MSG_ACCEPT_TASK{.taskId = taskId}).task;
        client.send(MSG_COMPLETE_TASK_WITH_DIAMOND{.serverId = task.serverId});
        client.send(MSG_SUBMIT_TASK{.serverId = task.serverId});
        client.send(MSG_SUBMIT_TASK{.serverId = task.serverId});
        client.sync();
        return role.get(kAttrGold);
    };
    role.set({{kAttrGold, 0}, {kAttrDiamonds, 100}});
    EXPECT_EQ(goldAfterSubmitting(10010), 200);
    // The total stays at 200 because 10020 is still under way when it is submitted.
    EXPECT_EQ(goldAfterSubmitting(10020), 200);
    EXPECT_EQ(journal().statusOf(role, 10020), kTaskUnderWay);
}

TEST_F(TaskTest, ASideTaskIsOfferedAsSoonAsTheStoryTaskBeforeItIsHandedIn) {
    constexpr int kStoryTask = 10080;
    constexpr int kSideTask = 20040; // after the story task
    devserver::Role& role = newHero();
    role.set(kAttrLevel, 20);
    journal().finishMainLine(role, kStoryTask - 10);
    ASSERT_TRUE(journal().accept(role, kStoryTask));
    standAtPortal(role);
    const auto offered = [&] {
        const auto& list = tasks().QueryTask(kQueryAcceptable);
        return std::ranges::any_of(list, [&](const CTask* task) { return task->getTaskId() == kSideTask; });
    };
    EXPECT_FALSE(offered());
    const auto* define = server().tables().findRow<CDatasetTask_base_defineData>(kStoryTask);
    journal().advance(role, define->targetType, 1000);
    // The journal changes on the server, so the window must have heard of it before it hands the
    // task in.
    waitForStatus(kStoryTask, kTaskDone);
    tasks().sendSubmitTask(tasks().getTaskByTypeid(kStoryTask));
    waitForStatus(kStoryTask, kTaskFinished);
    EXPECT_TRUE(offered());
}
