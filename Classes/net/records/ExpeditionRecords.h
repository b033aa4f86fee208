// An expedition's points, next opponent and weekly league.
#pragma once

#include "net/Codes.h"
#include "net/Wire.h"
#include "net/records/RoleRecords.h"
#include "net/records/SkillRecords.h"
#include "net/records/TextRecords.h"

#include <array>
#include <cstdint>

enum class ExpeditionPointStatus : std::int16_t { None = 0, Open = 1, Won = 2, Lost = 3, Rewarded = 4 };

struct ExpeditionPointsInfo {
    I16 pointId;                        // stage * 100 + the point's number
    Wire<ExpeditionPointStatus> status; // a lost point is still open
    I32 score;
    I32 gold;
};
static_assert(sizeof(ExpeditionPointsInfo) == 12);

// The opponent prepared for the next point.
struct ExpditionPreloadInfo {
    U8 showFightPower;
    RoleName name;
    I16 level;
    I32 fightPower;
    Wire<EDT_CAREER> career; // kCareerNone while no opponent is prepared
    std::array<SkillInfoSSB, 4> skills;
    RoleWeaponView weapon;
    I32 fashionId;
};
static_assert(sizeof(ExpditionPreloadInfo) == 73);

// A row of the league, whose layout labels the figures. Rows rank by higher figure 4, higher 2, lower 3, then higher 1.
struct ExpditionThisWeekGroupInfo {
    U64 roleId;
    RoleName name;
    I16 groupFigure1;
    I32 groupFigure2;
    Unused<2> unused;
    I16 groupFigure3;
    I32 groupFigure4;
};
static_assert(sizeof(ExpditionThisWeekGroupInfo) == 47);
