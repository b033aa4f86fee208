// The switches that every AI controller obeys.
#pragma once

#include "logic/Logic.h"

#include <cstdint>

class LogicBattleAI : public Logic<LogicBattleAI> {
public:
    void init() override;
    void reset() override { aiPaused = false; }

    bool aiPaused = false;      // no decisions are taken; every scene starts with it cleared
    std::uint64_t tracedId = 0; // whose decisions GameConfig::AI_Log logs
    bool autoBattle = false;    // the hero fights by itself
};
