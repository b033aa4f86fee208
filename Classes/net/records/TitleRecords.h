// A title that the hero owns.
#pragma once

#include "net/Wire.h"

struct TitleInfo {
    U16 titleId;
    U8 permanent; // 1 when it never ends
    I64 endTime;  // server seconds
};
static_assert(sizeof(TitleInfo) == 11);
