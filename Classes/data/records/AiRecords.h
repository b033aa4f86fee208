// Rows of the data-driven AI: decisions, the conditions they test, the states they enter and what interrupts those.
#pragma once

#include "data/Row.h"

#include <string>

/// One decision of an AI group.
struct CDatasetAi_configData : Row {
    int aiGroup = 0;
    std::string conditions; // Rows of ai_condition.csv, separated by ";".
    int ratePercent = 0;
    RowId<CDatasetAi_state_nodeData> stateId = 0;
    int interruptGroup = 0; // 0 for none.
};

struct CDatasetAi_conditionData : Row {
    std::string name;
    int kind = 0;
    OptionalText negation; // Any text but "0" negates the condition.
    OptionalText firstParam;
    OptionalText secondParam;
};

struct CDatasetAi_state_nodeData : Row {
    std::string name;
    int kind = 0;
    OptionalText durationSeconds;
    OptionalText firstParam;
    OptionalText secondParam;
};

struct CDatasetAi_interruptData : Row {
    int interruptGroup = 0;
    std::string conditions;
    int ratePercent = 0;
};
