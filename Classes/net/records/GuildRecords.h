// Guilds with their members, facilities, applications and event log. Times are server seconds.
#pragma once

#include "net/Codes.h"
#include "net/Wire.h"
#include "net/records/TextRecords.h"

#include <cstdint>

// A lower post is a higher rank.
enum E_GUILD_POST : std::uint8_t {
    kPostNone = 0,
    kPostLeader = 1,
    kPostViceLeader = 2,
    kPostThird = 3,
    kPostFourth = 4,
    kPostFifth = 5,
    kPostMember = 6,
};

// A row of the honour-title table.
enum EDT_HEAD_HONOR : std::uint8_t { kHonorNone = 0, kHonorFirst = 1, kHonorLast = 10 };

// The level of the last facility opens the guild's areas.
enum E_GUILD_FACILITY : std::uint8_t { kFacilityFirst = 1, kFacilityGuildArea = 5, kFacilityLast = 5 };

struct GuildSummary {
    U64 guildId;
    GuildName name;
    I16 level;
    I16 memberCount;
};
static_assert(sizeof(GuildSummary) == 34);

struct GuildJoinConfigure {
    U8 flag;           // the form's toggle
    U16 minLevel;      // 0 for no condition
    I32 minFightPower; // 0 for no condition
};
static_assert(sizeof(GuildJoinConfigure) == 7);

struct GuildInfo {
    GuildSummary summary;
    GuildDeclaration declaration;
    GuildBulletin bulletin;
    U64 funds;
    GuildJoinConfigure joinConditions;
    I32 fightPower;
    Unused<4> unused;
};
static_assert(sizeof(GuildInfo) == 443);

struct GuildDetail {
    U64 guildId;
    RoleName leaderName;
    I32 fightPower;
    GuildDeclaration declaration;
    I32 rank;
};
static_assert(sizeof(GuildDetail) == 234);

struct GuildAttribute {
    enum class Kind : std::uint8_t {
        Level = 1,
        Funds = 2,
        FightPower = 3,
        JoinFlag = 4,
        JoinMinLevel = 5,
        JoinMinFightPower = 6,
    };

    Wire<Kind> kind;
    I64 value; // only the bytes of the changed field's own width count, so assign it to that field
};
static_assert(sizeof(GuildAttribute) == 9);

struct GuildMemberSaveInfo {
    U64 roleId;
    Unused<8> unused1;
    I32 joinTime; // seconds since 1970
    Unused<4> unused2;
    Wire<E_GUILD_POST> post;
    Wire<EDT_HEAD_HONOR> title;
    I32 contribution; // what is left to spend
    I32 totalContribution;
};
static_assert(sizeof(GuildMemberSaveInfo) == 34);

struct GuildMemberInfo {
    GuildMemberSaveInfo saved;
    U8 online;
    RoleName name;
    Wire<EDT_CAREER> career;
    I16 level;
    I32 fightPower;
    I32 activity;   // kept up to date, but not shown
    I32 logoutTime; // 0 while online
};
static_assert(sizeof(GuildMemberInfo) == 75);

struct GuildMemberAttribute {
    enum class Kind : std::uint8_t {
        Career = 1,
        Level = 2,
        Post = 4,
        Title = 5,
        Contribution = 6,
        Activity = 7,
        Online = 8,
        TotalContribution = 9,
    };

    Wire<Kind> kind;
    I64 value; // only the bytes of the changed field's own width count, so assign it to that field
};
static_assert(sizeof(GuildMemberAttribute) == 9);

struct GuildFacilitySaveInfo {
    U64 facilityId;
    Unused<8> unused;
    Wire<E_GUILD_FACILITY> kind;
    I16 level;
    I64 upgradeTime; // when the wait after its last upgrade began, or 0
};
static_assert(sizeof(GuildFacilitySaveInfo) == 27);

using GuildFacilityInfo = GuildFacilitySaveInfo;

struct GuildFacilityAttribute {
    enum class Kind : std::uint8_t { Upgraded = 1, WaitCleared = 2 };

    Wire<Kind> kind;
    U16 level;
    Unused<6> unused;
};
static_assert(sizeof(GuildFacilityAttribute) == 9);

struct GuildApplyJoinSaveInfo {
    Unused<16> unused1;
    U64 roleId;
    Unused<8> unused2;
};
static_assert(sizeof(GuildApplyJoinSaveInfo) == 32);

struct GuildApplyJoinInfo {
    GuildApplyJoinSaveInfo saved;
    RoleName name;
    Wire<EDT_CAREER> career;
    I16 level;
    I32 fightPower;
};
static_assert(sizeof(GuildApplyJoinInfo) == 64);

struct GuildRecordSaveInfo {
    enum class Kind : std::uint8_t {
        Joined = 1,
        Upgraded = 2,
        GaveGold = 3,
        GaveDiamonds = 4,
        Left = 5,
        Expelled = 6,
        UpkeepPaid = 7,
        Decayed = 8,
    };

    Unused<16> unused1;
    Wire<Kind> kind;
    Unused<8> unused2;
    I32 value; // an amount or a facility kind
    I64 time;
};
static_assert(sizeof(GuildRecordSaveInfo) == 37);

struct GuildRecordInfo {
    GuildRecordSaveInfo saved;
    RoleName memberName;
};
static_assert(sizeof(GuildRecordInfo) == 62);
