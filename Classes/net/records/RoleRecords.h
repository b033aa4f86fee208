// A role as the role list, other players and its own client see it. Times are server seconds.
#pragma once

#include "net/Codes.h"
#include "net/Wire.h"
#include "net/records/AttributeRecords.h"
#include "net/records/MapRecords.h"
#include "net/records/SkillRecords.h"
#include "net/records/TextRecords.h"

#include <cstdint>

struct RoleSummary {
    U64 roleId;
    RoleName name;
    Wire<EDT_CAREER> career;
    I16 level;
    I32 deleteTime; // 0 unless the role awaits deletion
};
static_assert(sizeof(RoleSummary) == 40);

struct RoleNameCard {
    U64 roleId;
    RoleName name;
    Wire<EDT_CAREER> career;
    I16 level;
    Saying signature;
    I32 titleId;
};
static_assert(sizeof(RoleNameCard) == 160);

struct RoleWeaponView {
    U32 equipTypeId;    // 0 for the career's default weapon
    U32 intensifyLevel; // selects the glow
};
static_assert(sizeof(RoleWeaponView) == 8);

struct RoleListInfo {
    RoleSummary summary;
    Position position;
    I64 lastPlayTime; // the list shows the latest first
    RoleWeaponView weapon;
    I32 fashionId;
};
static_assert(sizeof(RoleListInfo) == 68);

struct RoleBasicInfo {
    I32 experience;
    Saying signature;
    U64 gold;
    I32 diamonds;
    I32 stamina;
    I16 itemBagSize;
    I16 equipBagSize;
    I16 sundryBagSize;
    I16 auctionSlots;
    I32 rechargeTotal;
    I16 vipPackLevel; // the VIP level up to which the gift packs were taken
    I16 vipLevel;
    I16 tempVipLevel;
    I32 tempVipEnd;
    I32 titleId;
    I32 giftGold;
    Unused<2> unused;
    I32 staminaTime;       // when stamina last came back
    I16 firstRechargeGift; // non-zero while it waits to be collected
    U16 appraiseFlags;     // of AppraiseFlag
    I16 signInDays;
    I32 lastSignInTime;
    I32 monthCardEnd;
    I32 lastMonthCardGift;
};
static_assert(sizeof(RoleBasicInfo) == 194);

enum class TeamRole : std::uint8_t { None = 0, Captain = 1, Member = 2 };

struct NearbyRoleInfo {
    RoleNameCard card;
    Wire<TeamRole> teamRole;
    I32 vipLevel;
    I32 petTypeId; // 0 when no pet follows
    I32 petLevel;
    RoleWeaponView weapon;
    I32 fashionId;
};
static_assert(sizeof(NearbyRoleInfo) == 185);

// Another player's hero, fought by this client's AI.
struct DummyInfo {
    U64 objectId;
    RoleSummary summary;
    RoleFightAttribute attributes;
    RoleWeaponView weapon;
    I32 fashionId;
    EquippedSkills skills;
    Unused<4> unused;
    I16 x;
    I16 y; // the client picks its own
    I32 fightPower;
    BuffTriggerIds buffTriggers;
};
static_assert(sizeof(DummyInfo) == 248);
