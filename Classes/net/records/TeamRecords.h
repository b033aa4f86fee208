// A team in the nearby list, and a member of the hero's own.
#pragma once

#include "net/Codes.h"
#include "net/Wire.h"
#include "net/records/AttributeRecords.h"
#include "net/records/RoleRecords.h"
#include "net/records/SkillRecords.h"
#include "net/records/TextRecords.h"

struct TeamSummary {
    U64 teamId;
    I32 targetAreaId;
    TeamName name;
    I16 memberCount;
    RoleName captainName;
};
static_assert(sizeof(TeamSummary) == 88);

struct TeammateInfo {
    U64 roleId;
    RoleName name;
    Wire<EDT_CAREER> career;
    I16 level;
    RoleFightAttribute attributes;
    RoleWeaponView weapon;
    I32 fashionId;
    EquippedSkills skills;
    U8 online;
    U8 captain;
};
static_assert(sizeof(TeammateInfo) == 144);
