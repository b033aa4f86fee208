// The summary of one owned prop of any kind, for lists and pickers.
#pragma once

#include "net/Codes.h"

#include <array>
#include <cstdint>
#include <string>

struct PropCommon {
    std::uint64_t uid = 0;
    std::string iconPath;
    int count = 0;
    bool bound = false;
    E_PROPS_TYPE kind = kPropsNone;
    std::string title; // The name; for equipment in brackets, with its intensify level.
    std::string name;
    int typeId = 0;
    std::int16_t holeCount = 0; // At most the size of gemIds.
    std::array<int, 2> gemIds{};
};
