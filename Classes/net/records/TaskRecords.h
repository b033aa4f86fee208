// The state of one of the hero's tasks.
#pragma once

#include "net/Wire.h"

struct TaskInfo {
    I32 taskId; // the task table's row
    U64 serverId;
    U32 data; // three progress counters in the low bytes, the status in the high byte
};
static_assert(sizeof(TaskInfo) == 16);
