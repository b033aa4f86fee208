/*
 * Finds a skill by id and builds it from its row on first use; a missing row leaves no entry.
 */
#include "landbattle/skill/SkillCache.h"

#include "data/Tables.h"
#include "data/records/SkillRecords.h"

CSkill* SkillCache::GetSkill(int id) {
    if (const auto cached = m_skills.find(id); cached != m_skills.end()) {
        return &cached->second;
    }
    const auto* row = findRow<CDatasetSkillData>(id);
    return row ? &m_skills.try_emplace(id, row).first->second : nullptr;
}
