/*
 * Finds a monster's display row by id and falls back on the table's first row; the overload
 * without tables runs the same lookup on the singleton's.
 */
#include "data/MonsterRules.h"

#include "data/CDatasetMgr.h"
#include "data/records/MonsterRecords.h"

namespace monster {

const CDatasetRes_enemyData* displayOf(TableSet& tables, const CDatasetEnemyData& enemy) {
    if (const auto* display = tables.findRow<CDatasetRes_enemyData>(enemy.displayId)) {
        return display;
    }
    const auto displays = tables.allRows<CDatasetRes_enemyData>();
    return displays.empty() ? nullptr : &displays.front();
}

const CDatasetRes_enemyData* displayOf(const CDatasetEnemyData& enemy) {
    return displayOf(*CDatasetMgr::getSingleton(), enemy);
}

} // namespace monster
