// Star souls, and the state of the compass that draws them.
#pragma once

#include "net/Wire.h"

#include <cstdint>

enum class StarSoulPlace : std::int16_t { None = 0, Drawn = 1, Equipped = 2, Stored = 3 };

struct StarSoulSaveInfo {
    U64 soulId;
    Unused<8> unused1;
    I32 typeId;
    Wire<StarSoulPlace> place;
    I16 slot; // from 1, while equipped
    I16 level;
    I32 experience;
    I32 lootPriority; // among drawn souls of one quality, the highest is collected first
};
static_assert(sizeof(StarSoulSaveInfo) == 34);

struct AstrologySaveInfo {
    Unused<12> unused;
    I16 storageSlots;
    I16 placeholderCount; // junk on the compass
    I32 starStones;
    I16 activationLevel;
};
static_assert(sizeof(AstrologySaveInfo) == 22);

// A soul that a pick-up left behind.
struct LootErrorInfo {
    I32 result;
    U64 soulId;
};
static_assert(sizeof(LootErrorInfo) == 12);
