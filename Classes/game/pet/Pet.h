// An owned pet together with its table rows.
#pragma once

#include "data/records/HeroRecords.h"
#include "net/records/PetRecords.h"

struct Pet {
    // Both are null for an unknown type.
    const CDatasetPet_dataData* getPetData() const;
    const CDatasetRes_petData* getPetResData() const;

    // 0 or less once it is fully raised.
    int getLevelNeedExp() const { return getLevelNeedExp(info.level); }
    int getLevelNeedExp(int level) const;
    bool isFullyRaised() const { return getLevelNeedExp() <= 0; }
    int getFightNumber() const;
    // No more pieces than it takes to raise it fully.
    int capFood(int pieces, int experiencePerPiece) const;

    PetInfo info;
};
