// Modules 17 and 18: talking to NPCs, and the hero's tasks. A `taskId` is a table row; a `serverId` names a task that
// the hero holds.
#pragma once

#include "net/Codes.h"
#include "net/Message.h"
#include "net/records/TaskRecords.h"

// Carries talks with NPCs and the life of a task, from accepting it to submitting, abandoning or
// paying to complete it. Requests about a held task name it by serverId alone, while accepting one
// also gives its table row. Whole tasks arrive as TaskInfo, singly or in lists, and a status
// change sends just the serverId and the new data.
struct MSG_TALK_WITH_NPC : Message<MSG_TALK_WITH_NPC, 17001> {
    I32 npcId;
    U64 serverId;
};
static_assert(sizeof(MSG_TALK_WITH_NPC) == 20);

struct MSG_ACCEPT_TASK : Message<MSG_ACCEPT_TASK, 18001> {
    I32 taskId;
    U64 serverId;
};
static_assert(sizeof(MSG_ACCEPT_TASK) == 20);

struct MSG_ACCEPT_TASK_R : Message<MSG_ACCEPT_TASK_R, 18002> {
    I32 result;
    TaskInfo task;
};
static_assert(sizeof(MSG_ACCEPT_TASK_R) == 28);

// Abandoning and completing with diamonds use this same layout, so the message number alone tells
// the three requests apart.
struct MSG_SUBMIT_TASK : Message<MSG_SUBMIT_TASK, 18003> {
    U64 serverId;
};
static_assert(sizeof(MSG_SUBMIT_TASK) == 16);

struct MSG_ABANDON_TASK : Message<MSG_ABANDON_TASK, 18005> {
    U64 serverId;
};
static_assert(sizeof(MSG_ABANDON_TASK) == 16);

struct MSG_COMPLETE_TASK_WITH_DIAMOND : Message<MSG_COMPLETE_TASK_WITH_DIAMOND, 18007> {
    U64 serverId;
};
static_assert(sizeof(MSG_COMPLETE_TASK_WITH_DIAMOND) == 16);

struct MSG_REFRESH_REWARD_TASK : Message<MSG_REFRESH_REWARD_TASK, 18009> {
    // Carries nothing, but still counts towards the length: the request is 16 bytes, not a bare
    // 8-byte header.
    Unused<8> unused;
};
static_assert(sizeof(MSG_REFRESH_REWARD_TASK) == 16);

struct MSG_REFRESH_REWARD_TASK_R : ListMessage<MSG_REFRESH_REWARD_TASK_R, 18010> {
    I32 result;
    I16 count;
    Tail<TaskInfo, 10> tail;
};
static_assert(hasLayout<MSG_REFRESH_REWARD_TASK_R>(14, 16, 10));

struct MSG_REFRESHED_LOOP_TASK : ListMessage<MSG_REFRESHED_LOOP_TASK, 18012> {
    I16 count;
    Tail<TaskInfo, 5> tail;
};
static_assert(hasLayout<MSG_REFRESHED_LOOP_TASK>(10, 16, 5));

// A page that is not full ends the list.
struct MSG_LOAD_TASK_INFO_R : ListMessage<MSG_LOAD_TASK_INFO_R, 18016> {
    Unused<8> unused;
    // With 120 tasks, full pages of 50 and 50 are followed by one of 20, which ends the list. With
    // exactly 100, it takes a third page with a count of 0 to end it.
    I16 count;
    Tail<TaskInfo, 50> tail;
};
static_assert(hasLayout<MSG_LOAD_TASK_INFO_R>(18, 16, 50));

struct MSG_TASK_STATUS_CHANGED : Message<MSG_TASK_STATUS_CHANGED, 18018> {
    U64 serverId;
    U32 data; // as in TaskInfo
};
static_assert(sizeof(MSG_TASK_STATUS_CHANGED) == 20);

// From the server: a new day clears the daily tasks.
struct MSG_REFRESH_LOOP_TASK : Message<MSG_REFRESH_LOOP_TASK, 18020> {};
static_assert(sizeof(MSG_REFRESH_LOOP_TASK) == 8);

struct MSG_REFRESH_REWARD_TASK_REMAIN_COUNT : Message<MSG_REFRESH_REWARD_TASK_REMAIN_COUNT, 18021> {};
static_assert(sizeof(MSG_REFRESH_REWARD_TASK_REMAIN_COUNT) == 8);

struct MSG_REFRESH_REWARD_TASK_REMAIN_COUNT_R : Message<MSG_REFRESH_REWARD_TASK_REMAIN_COUNT_R, 18022> {
    // The list of refreshed tasks has no field for this figure, which travels in a message of its
    // own.
    I16 refreshesLeft;
};
static_assert(sizeof(MSG_REFRESH_REWARD_TASK_REMAIN_COUNT_R) == 10);
