// The fashions that the hero owns or has bought before.
#pragma once

#include "net/Wire.h"

struct DressSaveInfo {
    U64 uid;
    Unused<8> unused;
    I32 typeId;
    U8 worn;
    I32 endTime; // server seconds
};
static_assert(sizeof(DressSaveInfo) == 25);

struct DressHistoryInfo {
    I32 typeId;
    I32 purchaseCount;
};
static_assert(sizeof(DressHistoryInfo) == 8);
