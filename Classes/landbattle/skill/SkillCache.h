// Keeps one CSkill for each skill id from its first use to the end of the run, so a CSkill* never dangles.
#pragma once

#include "landbattle/skill/CSkill.h"
#include "util/Singleton.h"

#include <unordered_map>

class SkillCache : public Singleton<SkillCache> {
public:
    // Null when the table has no such row.
    CSkill* GetSkill(int id);

private:
    std::unordered_map<int, CSkill> m_skills;
};
