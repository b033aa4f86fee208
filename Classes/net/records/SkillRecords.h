// A learnt skill, and the four that a fighter has on its buttons.
#pragma once

#include "net/Codes.h"
#include "net/Wire.h"

struct SkillInfoSSB {
    I32 group;
    I16 level;
    Wire<SKILL_POSITION> slot; // kSkillSlotNone when not equipped

    static constexpr int kIdsPerGroup = 10;
    int skillId() const { return group * kIdsPerGroup + level; }
};
static_assert(sizeof(SkillInfoSSB) == 7);

using EquippedSkills = Counted<SkillInfoSSB, 4>;
using BuffTriggerIds = Counted<I32, 20>;
