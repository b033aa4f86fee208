// Modules 12 and 16: playing and sweeping an area, its drops, and the cards offered after it.
#pragma once

#include "net/Codes.h"
#include "net/Message.h"
#include "net/records/AreaRecords.h"

#include <cstdint>

// Lays out the packed messages for entering, playing, looting and sweeping an area. A struct
// passes itself and its message id to its base, which supplies an 8-byte header, and the fields
// follow without padding. The static_assert after it pins the size, so a widened or dropped field
// stops the build instead of shifting what follows. List messages are checked by tail offset,
// element size and capacity instead. Replies take the id after their request, as 16002 does after
// 16001, and often repeat the id asked about.
enum class AreaFailure : std::uint8_t { None = 0, TimeEnded = 1, Died = 2, TimedOut = 3 };

struct MSG_LOAD_PASSED_AREA_R : ListMessage<MSG_LOAD_PASSED_AREA_R, 12004> {
    Unused<8> unused;
    I16 count;
    Tail<PassedAreaInfo, 50> tail;
};
// The tail starts after the header, the unused bytes and the count: 8 + 8 + 2 = 18. A full list of
// 50 records of 7 bytes ends at 18 + 350 = 368.
static_assert(hasLayout<MSG_LOAD_PASSED_AREA_R>(18, 7, 50));

struct MSG_REQUEST_LEAVE_AREA : Message<MSG_REQUEST_LEAVE_AREA, 12005> {};
static_assert(sizeof(MSG_REQUEST_LEAVE_AREA) == 8);

struct MSG_SUCCESSED_IN_AREA : Message<MSG_SUCCESSED_IN_AREA, 12006> {
    // Grade and time have the same width, so swapping them would still give 14 bytes and pass the
    // check. Their order has to be kept by hand.
    I16 grade;
    I16 clearSeconds;
    Unused<2> unused;
};
static_assert(sizeof(MSG_SUCCESSED_IN_AREA) == 14);

struct MSG_FAILED_IN_AREA : Message<MSG_FAILED_IN_AREA, 12008> {
    // Travels as a single byte, 8 + 1 = 9, so a new AreaFailure value has to fit in 8 bits.
    Wire<AreaFailure> kind;
};
static_assert(sizeof(MSG_FAILED_IN_AREA) == 9);

struct MSG_REQUEST_REVIVIFICATION_IN_AREA : Message<MSG_REQUEST_REVIVIFICATION_IN_AREA, 12009> {
    U64 roleId;
};
static_assert(sizeof(MSG_REQUEST_REVIVIFICATION_IN_AREA) == 16);

struct MSG_REQUEST_REVIVIFICATION_IN_AREA_R : Message<MSG_REQUEST_REVIVIFICATION_IN_AREA_R, 12010> {
    // Holds the place of 8 bytes that precede the result. Without it the result would be read at
    // offset 8 instead of 16.
    Unused<8> unused;
    I32 result;
};
static_assert(sizeof(MSG_REQUEST_REVIVIFICATION_IN_AREA_R) == 20);

struct MSG_CURRENT_SCENE_PASSED : Message<MSG_CURRENT_SCENE_PASSED, 12012> {};
static_assert(sizeof(MSG_CURRENT_SCENE_PASSED) == 8);

struct MSG_TAKE_DRUG_IN_AREA : Message<MSG_TAKE_DRUG_IN_AREA, 12013> {};
static_assert(sizeof(MSG_TAKE_DRUG_IN_AREA) == 8);

struct MSG_ROLE_ABOUT_TO_ENTER_AREA : Message<MSG_ROLE_ABOUT_TO_ENTER_AREA, 12014> {
    I32 areaId;
};
static_assert(sizeof(MSG_ROLE_ABOUT_TO_ENTER_AREA) == 12);

// Enters an area from outside the city.
struct MSG_ENTER_AREA_AFTER_SUCCESS : Message<MSG_ENTER_AREA_AFTER_SUCCESS, 12015> {
    I32 areaId;
};
static_assert(sizeof(MSG_ENTER_AREA_AFTER_SUCCESS) == 12);

struct MSG_ENTER_AREA_AFTER_SUCCESS_R : Message<MSG_ENTER_AREA_AFTER_SUCCESS_R, 12016> {
    I32 result;
    Unused<4> unused;
};
static_assert(sizeof(MSG_ENTER_AREA_AFTER_SUCCESS_R) == 16);

struct MSG_REMAIN_ENTER_COUNT : Message<MSG_REMAIN_ENTER_COUNT, 12017> {
    I32 areaId;
};
static_assert(sizeof(MSG_REMAIN_ENTER_COUNT) == 12);

struct MSG_REMAIN_ENTER_COUNT_R : Message<MSG_REMAIN_ENTER_COUNT_R, 12018> {
    I32 areaId;
    I16 entriesLeft;
};
static_assert(sizeof(MSG_REMAIN_ENTER_COUNT_R) == 14);

struct MSG_ROLE_NOT_IN_ENTRANCE : ListMessage<MSG_ROLE_NOT_IN_ENTRANCE, 12020> {
    // Follows the header directly, unlike the count of MSG_LOAD_PASSED_AREA_R, so this tail starts
    // at 10 and not at 18.
    I16 count;
    Tail<U64, 5> tail; // the role ids of the teammates who are not there
};
static_assert(hasLayout<MSG_ROLE_NOT_IN_ENTRANCE>(10, 8, 5));

struct MSG_UPDATE_SURPLUS_TIME : Message<MSG_UPDATE_SURPLUS_TIME, 12022> {
    U8 kind;
    // A point on the server's clock, not a remaining time. With startTime 1000 and seconds 300 the
    // time runs out at 1300. The one-byte kind puts this field at the odd offset 9, which works
    // only because the layout is packed.
    I32 startTime; // server seconds
    I16 seconds;   // allowed from startTime on
};
static_assert(sizeof(MSG_UPDATE_SURPLUS_TIME) == 15);

// Not used by the client.
struct MSG_ADD_AREA_TIME : Message<MSG_ADD_AREA_TIME, 12023> {};
static_assert(sizeof(MSG_ADD_AREA_TIME) == 8);

// Not used by the client.
struct MSG_UPDATE_MAX_COMBOCOUNT : Message<MSG_UPDATE_MAX_COMBOCOUNT, 12025> {};
static_assert(sizeof(MSG_UPDATE_MAX_COMBOCOUNT) == 8);

// The area's time is up.
struct MSG_TIME_TO_REFRESH_AREA : Message<MSG_TIME_TO_REFRESH_AREA, 12027> {};
static_assert(sizeof(MSG_TIME_TO_REFRESH_AREA) == 8);

struct MSG_SWEEP_AREA : Message<MSG_SWEEP_AREA, 12029> {
    I32 areaId;
    I16 times;
};
static_assert(sizeof(MSG_SWEEP_AREA) == 14);

struct MSG_SWEEP_AREA_R : ListMessage<MSG_SWEEP_AREA_R, 12030> {
    I32 result;
    I32 areaId;
    // Tells how many rows of the tail are filled. The tail has room for 5, so one reply cannot
    // describe more than five sweeps.
    I16 count;
    Tail<I32, 5> tail; // a drop-rate row for each sweep
};
static_assert(hasLayout<MSG_SWEEP_AREA_R>(18, 4, 5));

struct MSG_QUERY_AREA_FREE_SWEEP_TIME : Message<MSG_QUERY_AREA_FREE_SWEEP_TIME, 12031> {};
static_assert(sizeof(MSG_QUERY_AREA_FREE_SWEEP_TIME) == 8);

struct MSG_QUERY_AREA_FREE_SWEEP_TIME_R : Message<MSG_QUERY_AREA_FREE_SWEEP_TIME_R, 12032> {
    I16 freeSweepsLeft;
};
static_assert(sizeof(MSG_QUERY_AREA_FREE_SWEEP_TIME_R) == 10);

struct MSG_AREA_CHALLENGE_READY : Message<MSG_AREA_CHALLENGE_READY, 12033> {};
static_assert(sizeof(MSG_AREA_CHALLENGE_READY) == 8);

// The score sheet of an expedition fight. The layout of the victory panel labels the figures.
struct MSG_SEND_AREA_PASS_SCORE_INFO : Message<MSG_SEND_AREA_PASS_SCORE_INFO, 12034> {
    I16 scoreTime; // seconds
    I16 scoreFigure2;
    I16 scorePercent;
    I16 scoreFigure4;
    I32 scorePoints;
    I32 scoreFigure6;
};
// Four 2-byte and two 4-byte figures follow the header: 8 + 8 + 8 = 24. Changing the width of one
// figure moves those after it.
static_assert(sizeof(MSG_SEND_AREA_PASS_SCORE_INFO) == 24);

struct MSG_PICKUP_DROP : Message<MSG_PICKUP_DROP, 16001> {
    U64 objectId;
};
static_assert(sizeof(MSG_PICKUP_DROP) == 16);

struct MSG_PICKUP_DROP_R : Message<MSG_PICKUP_DROP_R, 16002> {
    I32 result;
    // Starts at offset 12, right behind the result. Natural alignment would push it to 16 and grow
    // the message from 20 to 24 bytes.
    U64 objectId;
};
static_assert(sizeof(MSG_PICKUP_DROP_R) == 20);

struct MSG_GAIN_FLOP_CARD : Message<MSG_GAIN_FLOP_CARD, 16004> {
    U64 freeCardId;
    U64 paidCardId;
    // Only the paid card comes with a drop group. What a turned card held arrives as dropId in
    // MSG_FLOP_CARD_R.
    I32 paidDropGroupId;
};
static_assert(sizeof(MSG_GAIN_FLOP_CARD) == 28);

struct MSG_FLOP_CARD : Message<MSG_FLOP_CARD, 16005> {
    U64 cardId;
};
static_assert(sizeof(MSG_FLOP_CARD) == 16);

struct MSG_FLOP_CARD_R : Message<MSG_FLOP_CARD_R, 16006> {
    I32 result;
    U64 cardId;
    I32 dropId; // the drop-rate row that the card held
};
static_assert(sizeof(MSG_FLOP_CARD_R) == 24);
