// Rows of star souls: drawing, slots, levels and the exchange.
#pragma once

#include "data/EquipEnums.h"
#include "data/Row.h"

#include <array>
#include <string>

enum class StarSlotUnlock { Default = 0, Level, Vip, LevelAndVip };

/// Keyed by the level of the star that is lit.
struct CDatasetAstrology_activation_infoData : Row {
    int goldCost = 0;
    std::array<int, 3> unused3{};
};

/// Keyed by slot. Default unlocks by level too.
struct CDatasetAstrology_equip_slot_unlockData : Row {
    StarSlotUnlock kind{};
    int requiredLevel = 0;
    int requiredVipLevel = 0;
};

/// Keyed by a capacity.
struct CDatasetAstrology_storage_slot_unlockData : Row {
    int unused2 = 0;
    int totalCost = 0; // Of unlocking every cell up to this one.
};

struct CDatasetAstrology_loot_infoData : Row {
    std::array<int, 4> unused2{};
};

struct CDatasetStar_powerData : Row {
    std::array<int, 6> unused2{};
};

struct StarSoulAttribute {
    int typeBit = 0;
    int value = 0;
};

/// The id is type * 100 + level.
struct CDatasetStar_soul_infoData : Row {
    int type = 0; // 10000 is the experience soul.
    std::string name;
    OptionalText particleIds; // Rows of star_soul_res.csv, separated by ";"; the first is shown.
    E_EQUIP_QUALITY quality{};
    int level = 0;
    int feedExperience = 0;
    std::array<StarSoulAttribute, 2> attributes{};
};

struct CDatasetStar_soul_level_up_infoData : Row {
    E_EQUIP_QUALITY quality{};
    int level = 0;
    int nextLevelExperience = 0;
    int unused5 = 0;
};

struct CDatasetStar_soul_resData : Row {
    std::string particleFile;
};

/// Keyed by the type of soul on offer.
struct CDatasetStar_soul_transferData : Row {
    int starStonePrice = 0;
};
