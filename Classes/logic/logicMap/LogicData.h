// The tables that are read by screen or by group: `LogicData::getSingleton()->portals.Query(screenId)`.
#pragma once

#include "data/TMapMulLine.h"
#include "data/records/GuideRecords.h"
#include "data/records/MonsterRecords.h"
#include "data/records/PropRecords.h"
#include "data/records/TaskRecords.h"
#include "data/records/WorldRecords.h"
#include "logic/Logic.h"

// One key may hold several rows here, and Query gives those of one key: LogicAutoRun searches a
// screen's portals this way, and LogicMask copies a screen's road blocks. To find a single row by
// its own id, callers use findRow instead.
class LogicData : public LogicManual<LogicData> {
public:
    // By screen.
    TMapMulLine<CDatasetNpcData> npcs;
    TMapMulLine<CDatasetCfg_scene_effectData> sceneEffects;
    TMapMulLine<CDatasetCfg_refresh_listData> spawns;
    TMapMulLine<CDatasetCfg_maskData> roadBlocks;
    // Keyed by the screen a portal stands on; a direct portal's target names the screen it leads
    // to.
    TMapMulLine<CDatasetTransmitData> portals;

    // By their record's groupKey().
    TMapMulLine<CDatasetPerformerData> performers;
    TMapMulLine<CDatasetTheatreData> theatres;
    TMapMulLine<CDatasetDrop_rateData> dropRates;
    TMapMulLine<CDatasetTask_target_areaData> taskTargetAreas;
    TMapMulLine<CDatasetBabelData> towerFloors;
    TMapMulLine<CDatasetTime_based_objectData> timedObjects;
    TMapMulLine<CDatasetNumeral_enemyData> enemyAttributes;
};
