// What a login server tells about its region and its game-server lines.
#pragma once

#include "net/Wire.h"

struct RegionInfo {
    Unused<8> unused;
    Text<64> token;
};
static_assert(sizeof(RegionInfo) == 72);

struct GameServerInfo {
    I32 playerCount;
    Unused<8> unused;
};
static_assert(sizeof(GameServerInfo) == 12);

struct GameServerSectionData {
    U64 lineId;
    I16 capacity;
    GameServerInfo server;
};
static_assert(sizeof(GameServerSectionData) == 22);
