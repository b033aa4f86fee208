// A pet that the hero owns.
#pragma once

#include "net/Wire.h"

struct PetInfo {
    U64 petId;
    I32 typeId;
    I32 experience;
    I16 level;
    U8 following; // 1 when it follows the hero
    Unused<1> unused;

    bool follows() const { return following == 1; }
};
static_assert(sizeof(PetInfo) == 20);
