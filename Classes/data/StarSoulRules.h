// The limits and rules of star souls. The client and the development server both go by these.
#pragma once

#include "data/records/StarSoulRecords.h"

namespace soul {

inline constexpr int kCompassPlaces = 24;
inline constexpr int kStorageCells = 30;
inline constexpr int kTopLevel = 15;
inline constexpr int kExperienceSoulType = 10000;

// The stars of the compass count from 1.
inline constexpr int kPurpleStar = 4;
inline constexpr int kTopStar = 5;
inline constexpr int kPurpleStarDiamonds = 100;
// Below it, automatic drawing is free once and then refused.
inline constexpr int kAutoDrawVipLevel = 4;

enum AttributeBit {
    kExperience = -1,
    kHp = 1,
    kCritical = 2,
    kMp = 4,
    kAttack = 8,
    kDefence = 16,
    kHit = 32,
    kDodge = 64,
    kMpRecovery = 128,
};

// Unsigned arithmetic, since both may come from the wire.
constexpr int rowId(int type, int level) {
    constexpr unsigned kIdsPerType = 100;
    return static_cast<int>(static_cast<unsigned>(type) * kIdsPerType + static_cast<unsigned>(level));
}

// Souls with the same mask cannot be worn together.
inline int attributeMask(const CDatasetStar_soul_infoData* row) {
    return row ? row->attributes[0].typeBit | row->attributes[1].typeBit : 0;
}

inline bool isUnlocked(const CDatasetAstrology_equip_slot_unlockData& slot, int level, int vipLevel) {
    switch (slot.kind) {
    case StarSlotUnlock::Default:
    case StarSlotUnlock::Level: return level >= slot.requiredLevel;
    case StarSlotUnlock::Vip: return vipLevel >= slot.requiredVipLevel;
    case StarSlotUnlock::LevelAndVip: return level >= slot.requiredLevel && vipLevel >= slot.requiredVipLevel;
    }
    return false;
}

// From the rows of the two capacities; a missing one counts 0.
inline int storagePrice(const CDatasetAstrology_storage_slot_unlockData* from,
                        const CDatasetAstrology_storage_slot_unlockData* to) {
    return (to ? to->totalCost : 0) - (from ? from->totalCost : 0);
}

} // namespace soul
