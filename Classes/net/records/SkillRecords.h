// A learnt skill, and the four that a fighter has on its buttons.
#pragma once

#include "net/Codes.h"
#include "net/Wire.h"

#include <cstdint>
#include <limits>

struct SkillInfoSSB {
    I32 group;
    I16 level;
    Wire<SKILL_POSITION> slot; // kSkillSlotNone when not equipped

    static constexpr int kIdsPerGroup = 10;
    // 0, which is no skill's, for numbers that make no id: they come from the server.
    static constexpr int idOf(int group, int level) {
        const std::int64_t id = std::int64_t{group} * kIdsPerGroup + level;
        return id > 0 && id <= std::numeric_limits<int>::max() ? static_cast<int>(id) : 0;
    }
    int skillId() const { return idOf(group, level); }
};
static_assert(sizeof(SkillInfoSSB) == 7);

using EquippedSkills = Counted<SkillInfoSSB, 4>;
using BuffTriggerIds = Counted<I32, 20>;
