// The one way in which the server draws from drop_rate.csv.
#pragma once

#include "data/TableSet.h"
#include "data/records/MonsterRecords.h"
#include "devserver/core/Server.h"

#include <vector>

namespace devserver {

// Any row of the group with equal chance, or null for a group without rows.
inline const CDatasetDrop_rateData* rollDropRow(Server& server, int group) {
    std::vector<const CDatasetDrop_rateData*> rows;
    for (const auto& row : server.tables().allRows<CDatasetDrop_rateData>()) {
        if (row.group == group) {
            rows.push_back(&row);
        }
    }
    return rows.empty() ? nullptr : rows[server.random()() % rows.size()];
}

} // namespace devserver
