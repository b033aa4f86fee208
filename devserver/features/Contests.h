// A role's standing in the contests, and what their features share. The arena's is in the role's attributes.
#pragma once

#include "devserver/core/Role.h"
#include "net/records/ExpeditionRecords.h"
#include "net/records/TowerRecords.h"

#include <cstdint>
#include <vector>

namespace devserver {

// Where an opponent's dummy stands when a duel begins.
inline constexpr int kDuelistX = 760;
inline constexpr int kDuelistY = 125;

struct Climb {
    TowerInfo info;
    int bestSeconds = 0; // that the best floor took
    std::int64_t floorStart = 0;
    std::int64_t day = 0; // of the free continues
};

struct Journey {
    std::int64_t week = 0;
    std::int64_t day = 0; // of `runsLeft`
    int runsLeft = 0;
    std::vector<std::vector<ExpeditionPointsInfo>> stages; // the points unlocked in each of this week's runs
    ExpditionThisWeekGroupInfo lastWeek;
    int lastWeekPlace = 0;
};

} // namespace devserver
