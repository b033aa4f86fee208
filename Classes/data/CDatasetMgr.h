// Owns the game's static data: the tables and the frame data. To read a table, data/Tables.h is lighter.
#pragma once

#include "data/CDatasetFrameDataManager.h"
#include "data/TableSet.h"
#include "util/Singleton.h"

class CDatasetMgr : public Singleton<CDatasetMgr>, public TableSet {
public:
    /// Loads everything at once. The game has no need to: tables load on their first query.
    bool LoadData();
    bool UnloadData();

    CDatasetFrameDataManager frameData;
};
