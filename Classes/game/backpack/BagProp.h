// One of the hero's props, of any kind, as the bag's grids list it.
#pragma once

#include "data/EquipEnums.h"
#include "net/Codes.h"

#include <cstdint>
#include <string>

struct BagProp {
    std::uint64_t uid = 0;
    E_EQUIP_COLOR color = kGradeNone;
    std::string iconPath;
    E_PROPS_TYPE kind = kPropsNone;
    int count = 0; // 0 for equipment
    int typeId = 0;
    bool stackable = false;
    bool sellable = false; // it has a price, and holds no gem
};
