// What the star-soul windows share: a soul's row, its texts, and the cell that shows it.
#pragma once

#include "data/records/StarSoulRecords.h"
#include "game/common/Views.h"

#include <string>
#include <string_view>

struct StarSoulSaveInfo;

namespace soul {

using Row = CDatasetStar_soul_infoData;

inline constexpr int kCellLayout = 10000046;
inline constexpr int kNoticeText = 30024;
inline constexpr int kStorageFullText = 40257;
inline constexpr int kTopLevelText = 40267;

// Every place that shows a soul has some of these.
enum CellViewId { kParticle = 10000, kName = 10002, kLock = 10003, kLevel = 10004, kMark = 10009, kCellArea = 20000 };

// Null for an unknown type or level.
const Row* rowOf(const StarSoulSaveInfo& record);
bool isUnlockedForHero(const CDatasetAstrology_equip_slot_unlockData& slot);

// Empty for an attribute without a type or a value.
std::string attributeText(const StarSoulAttribute& attribute);
std::string experienceText();
std::string attributeList(const Row& row);

void showInQuality(Views views, int id, std::string_view text, const Row& row);
// Each empties its views without a row.
void showParticle(Views cell, const Row* row);
void showSoul(Views cell, const Row* row);
void showSoulWithLevel(Views cell, const Row* row, std::string_view levelPrefix);

} // namespace soul
