// How pets grow. The client and the development server both go by these.
#pragma once

#include "data/records/HeroRecords.h"

#include <utility>

namespace pet {

inline constexpr int kMostPets = 10;
inline constexpr int kMealDiamonds = 50;

// What a pet of that kind needs to leave the row's level. 0 or less, also without a row, means fully raised.
inline int neededExperience(const CDatasetPet_expData* row, int kind) {
    const bool known = row && kind >= 1 && std::cmp_less_equal(kind, row->experienceByKind.size());
    return known ? row->experienceByKind[kind - 1] : 0;
}

inline int valueAt(const CDatasetPet_dataData& pet, const PetAttribute& attribute, int level) {
    return attribute.baseValue + attribute.gainPerLevel * (level - pet.baseLevel);
}

} // namespace pet
