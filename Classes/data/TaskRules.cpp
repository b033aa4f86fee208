/*
 * Works out a task's goal, next NPC and reward from table rows and the arguments alone, keeping no
 * state.
 */
#include "data/TaskRules.h"

#include "data/EquipRules.h"

namespace task_rules {

int goalOf(TASK_TARGET_TYPE kind, const Targets& targets) {
    const auto& [world, area, arena, activity] = targets;
    switch (kind) {
    case kTargetClearAreaTimes: return area ? area->clearCount : 0;
    // Duels and arena fights share one row; only the score objective reads another column of it.
    case kTargetDuelFights:
    case kTargetDuelWins:
    case kTargetArenaFights:
    case kTargetArenaWins:
    case kTargetArenaStreak: return arena ? arena->count : 0;
    case kTargetArenaScore: return arena ? arena->score : 0;
    case kTargetMallPurchases:
    case kTargetWorldCount: return world ? world->count : 0;
    case kTargetActivityCount: return activity ? activity->count : 0;
    case kTargetTowerFloors: return activity ? activity->towerFloors : 0;
    case kTargetActivityArea: return activity ? activity->areaCount : 0;
    default: return 0;
    }
}

int nextVisit(const CDatasetTask_target_worldData& world, int lastNpcId) {
    const auto& [first, second] = world.visits;
    // Any id but the first NPC's, even one that is neither, leads to the first, so the two take
    // turns.
    return lastNpcId == first.npcId ? second.npcId : first.npcId;
}

PropStack forCareer(PropStack reward, int career) {
    if (reward.typeId / equip_rules::kSlotPlace == kEquipWeapon) {
        // Fills the career digit, which must still be zero: an id that already had a career would
        // move to another one.
        reward.typeId += career * equip_rules::kCareerPlace;
    }
    return reward;
}

} // namespace task_rules
