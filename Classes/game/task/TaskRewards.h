// A task's reward as the task log and the NPC window both show it.
#pragma once

#include "data/records/CommonRecords.h"

#include <array>
#include <string>

struct CDatasetTask_rewardData;

// Experience, gold and diamonds.
std::array<int, 3> rewardAmounts(const CDatasetTask_rewardData& reward);
// With a weapon turned into that of the hero's career.
PropStack rewardForHero(const PropStack& prop);
// "[Name]" in the prop's colour; empty for one without a row.
std::string colouredPropName(const PropStack& prop);
