// How a fashion item finds its fashion, for the game and the server alike.
#pragma once

#include "data/records/PropRecords.h"

// One item serves every career.
inline int fashionIdOf(const CDatasetItemData& item, int career) {
    constexpr int kCareerPlace = 100;
    return item.fashionBase + career * kCareerPlace;
}
