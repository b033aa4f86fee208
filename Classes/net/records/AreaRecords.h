// The hero's best result in an area.
#pragma once

#include "net/Wire.h"

struct PassedAreaInfo {
    I32 areaNumber; // the area id without its last digit
    U8 difficulty;  // the last digit of the hardest area id passed
    U8 bestGrade;
    Unused<1> unused;
};
static_assert(sizeof(PassedAreaInfo) == 7);
