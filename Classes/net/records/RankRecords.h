// A row of a ranking.
#pragma once

#include "net/Wire.h"
#include "net/records/TextRecords.h"

#include <cstdint>

struct RankInfo {
    // With any other kind both values are plain numbers.
    enum class ValueKind : std::uint8_t { Plain = 0, FirstIsCareer = 3, SecondIsArenaLevel = 4 };

    I16 place;
    U64 roleId;
    RoleName name;
    Wire<ValueKind> valueKind;
    I32 firstValue;  // in the tower ranking, seconds
    U64 secondValue; // in the tower ranking, the best floor
};
static_assert(sizeof(RankInfo) == 48);
