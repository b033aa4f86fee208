// The hero's progress in the tower.
#pragma once

#include "net/Wire.h"

struct TowerInfo {
    U8 expAwardTaken;
    I16 awardedFloor; // floor awards are taken up to this one
    I16 reachedFloor; // in the current climb
    I16 bestFloor;
    I16 continuesLeft;
};
static_assert(sizeof(TowerInfo) == 9);
