// Module 34: the lottery.
#pragma once

#include "net/Codes.h"
#include "net/Message.h"
#include "net/records/LotteryRecords.h"
#include "net/records/TextRecords.h"

// The lottery runs in two exchanges: the client first fetches the five prizes, then asks for a
// draw of some kind and gets back an award id, a result and the times used. A separate broadcast
// names a winner and the award. These codes fill the result of a draw; some equal message ids of
// the recharge module, but the two are never compared.
enum DrawResult {
    kDrawRefused = 25001,
    kDrawLacksGold = 25002,
    kDrawLacksGiftGold = 25003,
    kDrawLacksDiamonds = 25004,
    kDrawLacksVipLevel = 25005,
    kDrawsUsedUp = 25006,
};

struct MSG_GET_LOTTERY_ID : Message<MSG_GET_LOTTERY_ID, 34001> {
    Unused<8> unused;
};
static_assert(sizeof(MSG_GET_LOTTERY_ID) == 16);

// The client takes it only when its count is exactly the capacity.
struct MSG_GET_LOTTERY_ID_R : ListMessage<MSG_GET_LOTTERY_ID_R, 34002> {
    Unused<8> unused;
    I16 count;
    Tail<LotteryData, 5> tail;
};
static_assert(hasLayout<MSG_GET_LOTTERY_ID_R>(18, 9, 5));

struct MSG_START_LOTTERY : Message<MSG_START_LOTTERY, 34003> {
    Unused<8> unused;
    U8 kind;
};
static_assert(sizeof(MSG_START_LOTTERY) == 17);

struct MSG_START_LOTTERY_R : Message<MSG_START_LOTTERY_R, 34004> {
    Unused<8> unused;
    I32 awardId;
    I32 result;
    // One byte in the middle leaves timesUsed at offset 25, which is unaligned.
    U8 kind;
    I32 timesUsed;
};
static_assert(sizeof(MSG_START_LOTTERY_R) == 29);

struct MSG_BROADCAST_LOTTERT_AWARD_INFO : Message<MSG_BROADCAST_LOTTERT_AWARD_INFO, 34006> {
    RoleName playerName;
    I32 awardId;
};
static_assert(sizeof(MSG_BROADCAST_LOTTERT_AWARD_INFO) == 37);
