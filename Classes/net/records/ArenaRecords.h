// The hero's standing in the arena, opponents and past fights.
#pragma once

#include "net/Wire.h"
#include "net/records/AttributeRecords.h"
#include "net/records/RoleRecords.h"
#include "net/records/SkillRecords.h"
#include "net/records/TextRecords.h"

struct ArenaSaveInfo {
    I32 place;
    I16 arenaLevel;
    I32 points;
    I16 challengesLeft;
    I32 restoreTime; // when the next challenge comes back, in server seconds
    I32 placeReward; // waiting to be taken, or 0
};
static_assert(sizeof(ArenaSaveInfo) == 20);

struct RoleArenaInfo {
    RoleSummary summary;
    I32 fightPower;
    I32 place; // 1 is first
    I16 mark;  // the row is marked when above 0
};
static_assert(sizeof(RoleArenaInfo) == 50);

struct ArenaRecordSaveInfo {
    Unused<8> unused;
    U64 challengerId;
    I32 challengerPlace;
    U64 defenderId;
    I32 defenderPlace;
    U8 challengerWon;
    U64 recordId;
    I32 challengerFightPower;
    I32 defenderFightPower;
};
static_assert(sizeof(ArenaRecordSaveInfo) == 49);

struct ArenaRecord {
    ArenaRecordSaveInfo saved;
    RoleName challengerName;
    RoleName defenderName;
};
static_assert(sizeof(ArenaRecord) == 99);

struct ArenaBeChallengerInfo {
    RoleArenaInfo role;
    RoleFightAttribute attributes;
    EquippedSkills skills;
    RoleWeaponView weapon;
    I32 fashionId;
    BuffTriggerIds buffTriggers;
};
static_assert(sizeof(ArenaBeChallengerInfo) == 238);
