// The hero's progress in the tower.
#pragma once

#include "net/Wire.h"

struct TowerInfo {
    U8 rankAwardTaken;
    I16 floorAwardTakenUpTo;
    I16 climbFloor; // in the current climb
    I16 bestFloor;
    I16 continuesLeft;
};
static_assert(sizeof(TowerInfo) == 9);
