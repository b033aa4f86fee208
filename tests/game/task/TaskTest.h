// The fixture for scenarios with tasks.
#pragma once

#include "devserver/features/Tasks.h"
#include "game/task/GameNpcPlan.h"
#include "game/task/GameTaskPlan.h"
#include "logic/logicTask/LogicTask.h"
#include "net/messages/TaskMessages.h"
#include "tests/support/StageTest.h"

// Joins the client's task list and the server's journal in one fixture. A change made through
// journal() shows in tasks() only after its message has arrived, which is what waitForStatus is
// for.
class TaskTest : public StageTest {
protected:
    enum Npc { kGarrick = 1, kMaren = 2, kRowan = 3, kBrann = 4, kWren = 8 };
    enum NpcView { kSpeech = 3, kNpcRows = 4 };

    static LogicTask& tasks() { return *LogicTask::getSingleton(); }
    devserver::Tasks& journal() { return server().feature<devserver::Tasks>(); }

    // A hero for whom that task of the story comes next.
    devserver::Role& heroAt(int taskId, int level) {
        devserver::Role& role = newHero();
        role.set(kAttrLevel, level);
        // Story ids go up in tens, so for 10030 the bound 10029 leaves 10020 as the last one
        // finished.
        journal().finishMainLine(role, taskId - 1);
        return role;
    }

    // Returns false if the time runs out. A task the client does not know yet counts as not
    // reached.
    bool waitForStatus(int taskId, TASK_STATUS status, Where where = Where::current()) {
        const auto reached = [=] {
            const CTask* task = tasks().getTaskByTypeid(taskId);
            return task && task->isTaskStatus(status);
        };
        return waitUntil(reached, kWaitSeconds, where);
    }

    void talkTo(int npcId) {
        // An earlier dialogue must have closed, or its window could be taken for the new one.
        waitUntil([&] { return !isOpen(MODULE_NPCTASK); });
        ModuleBase::open<GameNpcPlan>(MODULE_NPCTASK)->initNpcInfo(npcId);
        settle();
    }

    // Also waits for the reward panel, which holds the list while it moves.
    void chooseTask(int row = 0) {
        tapItem(kNpcRows, row);
        stepSeconds(0.6f);
    }

    void openLog(EQueryType list) {
        ModuleBase::open<GameTaskPlan>(MODULE_TASK)->setTabHighLight(list);
        settle();
    }

    void tapThroughStory() {
        waitUntil([&] { return isOpen(MODULE_THEATER); });
        // Taps once per check, so a story of any length is read to its end.
        waitUntil([&] {
            tapAt({480, 400});
            return !isOpen(MODULE_THEATER);
        });
    }
};
