// The state of one of the hero's tasks.
#pragma once

#include "net/Wire.h"

#include <cstdint>

enum TASK_STATUS : std::uint8_t {
    kTaskAcceptable = 1,
    kTaskUnderWay = 2,
    kTaskDone = 4, // and waits to be handed in
    kTaskFinished = 8,
    kTaskNotShown = 16,
};

struct TaskInfo {
    I32 taskId; // the task table's row
    U64 serverId;
    U32 data; // three progress counters in the low bytes, the status in the high byte
};
static_assert(sizeof(TaskInfo) == 16);
