/*
 * Loads or unloads the tables and then the frame data, which follows even if the tables fail.
 */
#include "data/CDatasetMgr.h"

bool CDatasetMgr::LoadData() {
    const bool tablesLoaded = TableSet::LoadData();
    return frameData.LoadData() && tablesLoaded;
}

bool CDatasetMgr::UnloadData() {
    const bool tablesUnloaded = TableSet::UnloadData();
    return frameData.UnloadData() && tablesUnloaded;
}
