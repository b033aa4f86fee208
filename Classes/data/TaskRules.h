// What the client and the server both have to know of tasks: how their data word is packed, what an objective counts
// up to, and which areas and rewards a row means.
#pragma once

#include "data/records/CommonRecords.h"
#include "data/records/TaskRecords.h"
#include "net/records/TaskRecords.h"

#include <cstddef>
#include <cstdint>

namespace task_rules {

inline constexpr int kDailyLevel = 22;
inline constexpr int kRewardLevel = 35;
// To finish a daily or reward task at once.
inline constexpr int kFinishDiamonds = 30;

inline constexpr int kStatusShift = 24;
inline constexpr std::uint32_t kProgressMask = (1u << kStatusShift) - 1;
inline constexpr int kCounterBits = 8;

constexpr std::uint32_t pack(TASK_STATUS status, std::uint32_t progress = 0) {
    return std::uint32_t{status} << kStatusShift | (progress & kProgressMask);
}

constexpr TASK_STATUS statusOf(std::uint32_t data) {
    return static_cast<TASK_STATUS>(data >> kStatusShift);
}

// A count, or the NPC that was last talked to.
constexpr int progressOf(std::uint32_t data) {
    return static_cast<std::int16_t>(data);
}

// A hunt has a byte for each of its monsters.
constexpr int counterOf(std::uint32_t data, std::size_t index) {
    return static_cast<std::uint8_t>(data >> (index * kCounterBits));
}

constexpr bool isSpecial(TASK_TYPE type) {
    return type >= kTaskDaily && type <= kTaskLiveness;
}

// An objective names a whole family of areas by a multiple of this.
inline constexpr int kAreaFamily = 1000;

constexpr bool isAreaFamily(int areaId) {
    return areaId >= kAreaFamily && areaId % kAreaFamily == 0;
}

// Where to go for an objective: a family's first area stands for it.
constexpr int getRealMapid(int areaId) {
    return isAreaFamily(areaId) ? areaId + 1 : areaId;
}

// A target of 0 is met anywhere.
constexpr bool isMapidMatch(int current, int target) {
    return target == 0 || current == target || (isAreaFamily(target) && current / kAreaFamily == target / kAreaFamily);
}

// A task's rows in the tables of objectives; each may be null.
struct Targets {
    const CDatasetTask_target_worldData* world;
    const CDatasetTask_target_areaData* area;
    const CDatasetTask_target_arenaData* arena;
    const CDatasetTask_target_activityData* activity;
};

// What an objective of that kind counts up to; 0 for one that does not count, or lacks its row.
int goalOf(TASK_TARGET_TYPE kind, const Targets& targets);

// The NPC to talk to next, after talking to `lastNpcId`.
int nextVisit(const CDatasetTask_target_worldData& world, int lastNpcId);

// A reward names a weapon without its career.
PropStack forCareer(PropStack reward, int career);

} // namespace task_rules
