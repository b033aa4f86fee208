// How a monster's rows fit together. The battle, its preloading, the area list and the server all go by these.
#pragma once

struct CDatasetEnemyData;
struct CDatasetRes_enemyData;
class TableSet;

namespace monster {

/// A monster whose display row is missing looks like the first row in id order; null only when there is none.
const CDatasetRes_enemyData* displayOf(TableSet& tables, const CDatasetEnemyData& enemy);
/// The same, in the game's own tables.
const CDatasetRes_enemyData* displayOf(const CDatasetEnemyData& enemy);

} // namespace monster
