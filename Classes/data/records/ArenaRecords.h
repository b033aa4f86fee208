// Rows of the fights against other players' heroes: the arena and the expedition.
#pragma once

#include "data/Row.h"
#include "data/records/CommonRecords.h"

#include <array>
#include <string>

/// A rank.
struct CDatasetArena_levelData : Row {
    int points = 0; // Shown as the goal beside the hero's own.
    std::string name;
};

struct CDatasetArena_place_rewardData : Row {
    IntRange places;
    int firstReward = 0;
    int secondReward = 0;
};

/// The id is the lowest gap in fight power, in percent, to which the row applies.
struct CDatasetArena_reduceData : Row {
    int maxGapPercent = 0;
    int deductionPercent = 0;
};

struct CDatasetArena_defenceData : Row {
    std::array<int, 5> unused2{};
};

struct CDatasetArena_defineData : Row {
    std::array<int, 10> unused2{};
};

struct CDatasetArena_robotData : Row {
    std::array<std::string, 2> unused2{};
    std::array<int, 23> unused4{};
};

struct CDatasetRanking_rewardData : EnumRow {
    std::array<int, 3> unused2{};
};

/// Keyed by the number of the point.
struct CDatasetExpedition_defineData : Row {
    std::string name;
    std::array<int, 4> unused3{};
    int bonusPercent = 0;
    std::array<int, 7> unused8{};
};

struct CDatasetExpedition_bonus_leagueData : Row {
    std::array<int, 4> unused2{};
};

struct CDatasetExpedition_bonus_stageData : Row {
    std::array<int, 6> unused2{};
};
