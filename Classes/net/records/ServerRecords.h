// Records of the protocol that only servers exchange and store. No message of the client carries one, so most of their
// bytes have no name here.
#pragma once

#include "net/Wire.h"
#include "net/records/ArenaRecords.h"
#include "net/records/AttributeRecords.h"
#include "net/records/GuildRecords.h"
#include "net/records/LoginRecords.h"
#include "net/records/MailRecords.h"
#include "net/records/MapRecords.h"
#include "net/records/RoleRecords.h"
#include "net/records/SkillRecords.h"
#include "net/records/TextRecords.h"

#include <array>

// An Unused run holds the place of bytes that have no name here, and its length is part of the
// layout. Naming a field inside one means shortening the run by that field's size, so that the
// asserted total stays the same.
struct AccountSaveInfo {
    Unused<52> unused;
};
static_assert(sizeof(AccountSaveInfo) == 52);

// The role id stands twice, at byte 0 and again at byte 8, where the summary starts. A change in
// the size of a nested record, such as RoleBasicInfo, moves all that follows it and breaks the 356
// below.
struct RoleSaveInfo {
    U64 roleId;
    RoleSummary summary;
    RoleBasicInfo basic;
    RoleFightAttribute attributes;
    RoleWeaponView weapon;
    Unused<8> unused1;
    Position position;
    Unused<2> unused2;
    ArenaSaveInfo arena;
    Unused<4> unused3;
};
static_assert(sizeof(RoleSaveInfo) == 356);

struct RelationSaveInfo {
    Unused<17> unused;
};
static_assert(sizeof(RelationSaveInfo) == 17);

struct LimitData {
    Unused<7> unused;
};
static_assert(sizeof(LimitData) == 7);

struct PropsQuantityInfo {
    Unused<12> unused;
};
static_assert(sizeof(PropsQuantityInfo) == 12);

struct TaskIdInfo {
    Unused<12> unused;
};
static_assert(sizeof(TaskIdInfo) == 12);

struct ArenaRewardInfo {
    Unused<12> unused;
};
static_assert(sizeof(ArenaRewardInfo) == 12);

struct ArenaRobotSaveInfo {
    Unused<8> unused;
};
static_assert(sizeof(ArenaRobotSaveInfo) == 8);

// The fields lie end to end without padding: 9 + 25 + 39 + 4 * 7 + 8 + 4 + 20 * 4 = 193.
struct ExpditionBeChallengerInfo {
    Unused<9> unused1;
    RoleName name;
    Unused<39> unused2;
    // A plain array, as buffTriggers is, and not the Counted form that DummyInfo uses: no count is
    // stored, and the four entries take their 28 bytes even when fewer are in use.
    std::array<SkillInfoSSB, 4> skills;
    RoleWeaponView weapon;
    Unused<4> unused3;
    std::array<I32, 20> buffTriggers;
};
static_assert(sizeof(ExpditionBeChallengerInfo) == 193);

struct ExpditionRoleInfo {
    Unused<31> unused;
    ExpditionBeChallengerInfo opponent;
};
static_assert(sizeof(ExpditionRoleInfo) == 224);

// The name starts at byte 8, the declaration at 30, the bulletin at 223 and the join conditions at
// 424, which leaves them the last 7 of the 431 bytes.
struct GuildSaveInfo {
    U64 guildId;
    GuildName name;
    GuildDeclaration declaration;
    GuildBulletin bulletin;
    Unused<8> unused;
    GuildJoinConfigure joinConditions;
};
static_assert(sizeof(GuildSaveInfo) == 431);

struct GuildSimpleInfo {
    U64 guildId;
    GuildName name;
    Unused<10> unused;
};
static_assert(sizeof(GuildSimpleInfo) == 40);

struct GuildMemberSimpleInfo {
    Unused<32> unused;
};
static_assert(sizeof(GuildMemberSimpleInfo) == 32);

struct GuildFacilitySimpleInfo {
    Unused<19> unused;
};
static_assert(sizeof(GuildFacilitySimpleInfo) == 19);

struct MailSaveInfo {
    Unused<28> unused1;
    RoleName senderName;
    Unused<9> unused2;
    MailTitle title;
    // The content and the attachment follow each other as in MailDetail and take the same 293
    // bytes: 28 + 25 + 9 + 54 + 293 = 409.
    MailContent content;
    MailAttachment attachment;
};
static_assert(sizeof(MailSaveInfo) == 409);

struct SystemCompensateInfo {
    Unused<13> unused1;
    MailTitle title;
    MailContent content;
    Unused<8> unused2;
};
static_assert(sizeof(SystemCompensateInfo) == 292);

struct AuctionSaveInfo {
    Unused<41> unused;
};
static_assert(sizeof(AuctionSaveInfo) == 41);

struct AuctionReferencePriceSaveInfo {
    Unused<13> unused;
};
static_assert(sizeof(AuctionReferencePriceSaveInfo) == 13);

// The address starts at byte 8 and the server's own record at byte 78.
struct GameServerCompositeData {
    Unused<8> unused1;
    Text<64> address;
    Unused<6> unused2;
    GameServerInfo server;
};
static_assert(sizeof(GameServerCompositeData) == 90);

struct TDIServerOnlineNumberSSB {
    Unused<4> unused1;
    Text<16> address;
    Unused<8> unused2;
};
static_assert(sizeof(TDIServerOnlineNumberSSB) == 28);
