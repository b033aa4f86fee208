// The state of one kind of lottery.
#pragma once

#include "net/Wire.h"

struct LotteryData {
    U8 kind;
    I32 awardSetId;
    I32 timesUsed; // today
};
static_assert(sizeof(LotteryData) == 9);
