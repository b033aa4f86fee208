// The coloured descriptions of the skill window.
#pragma once

#include <cstdint>
#include <string>

struct CDatasetSkillData;

enum class SkillValues { Normal, Arena };

// Empty without an arena row, and unless the description has exactly five "%d".
std::string layoutSkillContent(const CDatasetSkillData& skill, SkillValues values);
std::string layoutNextSkillContent(const CDatasetSkillData& skill, SkillValues values, int heroLevel);
// Red when the hero has less.
std::string layoutSkillCost(int cost, std::int64_t owned);
