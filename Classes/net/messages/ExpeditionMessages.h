// Module 35: the expedition. A `pointNumber` counts within the current stage; a `pointId` includes the stage.
#pragma once

#include "net/Codes.h"
#include "net/Message.h"
#include "net/records/ExpeditionRecords.h"

// Lays out the expedition traffic: the hero's progress, the points of a stage, the weekly league
// groups, the start of a fight and the award for a point. The result codes lie in the 26000s
// although the message ids lie in the 35000s, so a code cannot be derived from the id of its
// message. Progress and later updates carry the same 73-byte preload record.
enum ExpeditionResult {
    kExpeditionPointNotOpen = 26003,
    kExpeditionBusy = 26005,
    kExpeditionNoResets = 26007,
    kExpeditionNoAward = 26008,
};

struct MSG_SEND_EXPEDITION_ROLE_BASIC_INFO : Message<MSG_SEND_EXPEDITION_ROLE_BASIC_INFO, 35006> {
    I32 leagueGroup; // above 0 once the hero is in this week's league
    I16 stage;
    I16 resetsLeft;
    ExpditionPreloadInfo preload;
};
static_assert(sizeof(MSG_SEND_EXPEDITION_ROLE_BASIC_INFO) == 89);

struct MSG_QUERY_EXPEDITION_POINTS_INFO : Message<MSG_QUERY_EXPEDITION_POINTS_INFO, 35007> {
    // Points are asked for one stage at a time, and the reply does not repeat the stage.
    I16 stage;
};
static_assert(sizeof(MSG_QUERY_EXPEDITION_POINTS_INFO) == 10);

struct MSG_QUERY_EXPEDITION_POINTS_INFO_R : ListMessage<MSG_QUERY_EXPEDITION_POINTS_INFO_R, 35008> {
    I16 count;
    Tail<ExpeditionPointsInfo, 15> tail;
};
// A full stage of 15 points ends at 10 + 15 * 12 = 190 bytes.
static_assert(hasLayout<MSG_QUERY_EXPEDITION_POINTS_INFO_R>(10, 12, 15));

// Starts the next stage.
struct MSG_RESET_EXPEDITION_POINTS : Message<MSG_RESET_EXPEDITION_POINTS, 35009> {};
static_assert(sizeof(MSG_RESET_EXPEDITION_POINTS) == 8);

struct MSG_RESET_EXPEDITION_POINTS_R : Message<MSG_RESET_EXPEDITION_POINTS_R, 35010> {
    I32 result;
};
static_assert(sizeof(MSG_RESET_EXPEDITION_POINTS_R) == 12);

struct MSG_QUERY_LAST_WEEK_GROUP_INFO : Message<MSG_QUERY_LAST_WEEK_GROUP_INFO, 35011> {
    Unused<8> unused;
};
static_assert(sizeof(MSG_QUERY_LAST_WEEK_GROUP_INFO) == 16);

// The layout of the result window labels the two figures.
struct MSG_QUERY_LAST_WEEK_GROUP_INFO_R : Message<MSG_QUERY_LAST_WEEK_GROUP_INFO_R, 35012> {
    Unused<8> unused;
    I16 place; // below 1 when the hero took no part
    I32 figureA;
    I32 figureB;
};
static_assert(sizeof(MSG_QUERY_LAST_WEEK_GROUP_INFO_R) == 26);

struct MSG_QUERY_THIS_WEEK_GROUP_INFO : Message<MSG_QUERY_THIS_WEEK_GROUP_INFO, 35013> {
    Unused<20> unused;
};
static_assert(sizeof(MSG_QUERY_THIS_WEEK_GROUP_INFO) == 28);

struct MSG_QUERY_THIS_WEEK_GROUP_INFO_R : ListMessage<MSG_QUERY_THIS_WEEK_GROUP_INFO_R, 35014> {
    // Sixteen bytes here, not the usual eight, so the tail starts at 8 + 16 + 2 = 26.
    Unused<16> unused;
    I16 count;
    Tail<ExpditionThisWeekGroupInfo, 10> tail;
};
static_assert(hasLayout<MSG_QUERY_THIS_WEEK_GROUP_INFO_R>(26, 47, 10));

struct MSG_START_EXPEDITION_CHALLENGE : Message<MSG_START_EXPEDITION_CHALLENGE, 35017> {
    I16 pointNumber;
    U8 outsideCity;
};
static_assert(sizeof(MSG_START_EXPEDITION_CHALLENGE) == 11);

struct MSG_START_EXPEDITION_CHALLENGE_R : Message<MSG_START_EXPEDITION_CHALLENGE_R, 35018> {
    I32 result;
};
static_assert(sizeof(MSG_START_EXPEDITION_CHALLENGE_R) == 12);

struct MSG_EXPEDITION_UPDATE_PRELOAD_INFO : Message<MSG_EXPEDITION_UPDATE_PRELOAD_INFO, 35022> {
    ExpditionPreloadInfo preload;
};
// The preload record alone behind the header, 8 + 73 = 81. If it changes size, the check on
// MSG_SEND_EXPEDITION_ROLE_BASIC_INFO fails too.
static_assert(sizeof(MSG_EXPEDITION_UPDATE_PRELOAD_INFO) == 81);

struct MSG_RECEIVE_EXPEDITION_POINTS_AWARD : Message<MSG_RECEIVE_EXPEDITION_POINTS_AWARD, 35027> {
    I16 pointNumber;
};
static_assert(sizeof(MSG_RECEIVE_EXPEDITION_POINTS_AWARD) == 10);

struct MSG_RECEIVE_EXPEDITION_POINTS_AWARD_R : Message<MSG_RECEIVE_EXPEDITION_POINTS_AWARD_R, 35028> {
    I32 result;
    // Includes the stage, while the request sent a number within the stage. The two must not be
    // compared without converting one of them.
    I16 pointId;
};
static_assert(sizeof(MSG_RECEIVE_EXPEDITION_POINTS_AWARD_R) == 14);
