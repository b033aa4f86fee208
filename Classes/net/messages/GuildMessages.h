// Module 19: guilds. A request's `heroId` is the role id of its sender.
#pragma once

#include "net/Codes.h"
#include "net/Message.h"
#include "net/records/GuildRecords.h"
#include "net/records/TextRecords.h"

// Lays out the guild traffic: loading the guild and its lists, joining and leaving, managing posts
// and facilities, donating and shopping. Lists arrive as counted records, and single changes
// follow as small messages that carry one attribute or one new record. Those records are the ones
// used in the lists, so resizing one breaks the checks of both messages. Many requests carry the
// sender's role id where the messages from the server have 8 unused bytes, which gives some pairs
// the same size and leaves the message id to tell them apart.
enum GuildResult {
    kGuildRefused = 19001, // for any reason that has no code of its own
    kGuildNameTaken = 19006,
    kGuildFull = 19007,
    kGuildAlreadyApplied = 19008,
    kGuildLevelTooLow = 19009,
    kGuildPowerTooLow = 19010,
    kGuildOnProbation = 19012,
    kGuildNotCaptain = 19013,
    kGuildMixedTeam = 19014,
    kGuildAreaLocked = 19015,
    kGuildTooManyApplicants = 19019,
    kGuildGoodSoldOut = 20004,
    kGuildContributionShort = 20005,
};

struct MSG_GUILD_INFO : Message<MSG_GUILD_INFO, 19002> {
    Unused<8> unused1;
    GuildInfo guild;
    I32 contribution; // the hero's own
    // Separates the two contribution figures. The first starts at 8 + 8 + 443 = 459 and the second
    // at 459 + 4 + 12 = 475.
    Unused<12> unused2;
    I32 totalContribution;
};
static_assert(sizeof(MSG_GUILD_INFO) == 479);

struct MSG_GUILD_ATTRIBUTE : Message<MSG_GUILD_ATTRIBUTE, 19004> {
    Unused<8> unused;
    GuildAttribute attribute;
};
// The attribute takes 9 bytes, 8 + 8 + 9 = 25. The member and facility versions add an 8-byte id
// in front of it and come to 33.
static_assert(sizeof(MSG_GUILD_ATTRIBUTE) == 25);

struct MSG_GUILD_MEMBER_INFO : Message<MSG_GUILD_MEMBER_INFO, 19005> {
    U64 heroId;
};
static_assert(sizeof(MSG_GUILD_MEMBER_INFO) == 16);

// Pages follow until they add up to the total.
struct MSG_GUILD_MEMBER_INFO_R : ListMessage<MSG_GUILD_MEMBER_INFO_R, 19006> {
    Unused<8> unused;
    // Needed to know when the list is complete, as one page holds 10. A guild of 23 members takes
    // at least three pages, such as 10, 10 and 3.
    I16 totalMembers;
    I16 count;
    Tail<GuildMemberInfo, 10> tail;
};
static_assert(hasLayout<MSG_GUILD_MEMBER_INFO_R>(20, 75, 10));

struct MSG_GUILD_MEMBER_ATTRIBUTE : Message<MSG_GUILD_MEMBER_ATTRIBUTE, 19008> {
    Unused<8> unused;
    U64 memberId;
    GuildMemberAttribute attribute;
};
static_assert(sizeof(MSG_GUILD_MEMBER_ATTRIBUTE) == 33);

struct MSG_GUILD_FACILITY_INFO : Message<MSG_GUILD_FACILITY_INFO, 19009> {
    U64 heroId;
};
static_assert(sizeof(MSG_GUILD_FACILITY_INFO) == 16);

struct MSG_GUILD_FACILITY_INFO_R : ListMessage<MSG_GUILD_FACILITY_INFO_R, 19010> {
    Unused<8> unused;
    I16 count;
    Tail<GuildFacilityInfo, 5> tail;
};
// There is room for five facilities, and a full list ends at 18 + 5 * 27 = 153 bytes.
static_assert(hasLayout<MSG_GUILD_FACILITY_INFO_R>(18, 27, 5));

struct MSG_GUILD_FACILITY_ATTRIBUTE : Message<MSG_GUILD_FACILITY_ATTRIBUTE, 19012> {
    Unused<8> unused;
    // Says which facility the attribute belongs to. MSG_GUILD_ATTRIBUTE has no such id because it
    // concerns the guild itself.
    U64 facilityId;
    GuildFacilityAttribute attribute;
};
static_assert(sizeof(MSG_GUILD_FACILITY_ATTRIBUTE) == 33);

struct MSG_GUILD_APPLY_JOIN_INFO : Message<MSG_GUILD_APPLY_JOIN_INFO, 19013> {
    U64 heroId;
};
static_assert(sizeof(MSG_GUILD_APPLY_JOIN_INFO) == 16);

struct MSG_GUILD_APPLY_JOIN_INFO_R : ListMessage<MSG_GUILD_APPLY_JOIN_INFO_R, 19014> {
    Unused<8> unused;
    I16 count;
    Tail<GuildApplyJoinInfo, 10> tail;
};
static_assert(hasLayout<MSG_GUILD_APPLY_JOIN_INFO_R>(18, 64, 10));

struct MSG_GUILD_RECORD_INFO : Message<MSG_GUILD_RECORD_INFO, 19015> {
    U64 heroId;
};
static_assert(sizeof(MSG_GUILD_RECORD_INFO) == 16);

struct MSG_GUILD_RECORD_INFO_R : ListMessage<MSG_GUILD_RECORD_INFO_R, 19016> {
    Unused<8> unused;
    I16 count;
    Tail<GuildRecordInfo, 10> tail;
};
static_assert(hasLayout<MSG_GUILD_RECORD_INFO_R>(18, 62, 10));

struct MSG_GUILD_LIST : Message<MSG_GUILD_LIST, 19017> {
    U64 heroId;
    // With pages counted from 1, the last valid one equals the pageCount of the reply.
    I16 page; // from 1
};
static_assert(sizeof(MSG_GUILD_LIST) == 18);

struct MSG_GUILD_LIST_R : ListMessage<MSG_GUILD_LIST_R, 19018> {
    Unused<8> unused;
    I16 pageCount;
    I16 count;
    // Only a 34-byte summary per guild. The longer detail is fetched for one guild at a time with
    // MSG_GUILD_DETAIL.
    Tail<GuildSummary, 10> tail;
};
static_assert(hasLayout<MSG_GUILD_LIST_R>(20, 34, 10));

struct MSG_GUILD_DETAIL : Message<MSG_GUILD_DETAIL, 19019> {
    U64 heroId;
    U64 guildId;
};
static_assert(sizeof(MSG_GUILD_DETAIL) == 24);

struct MSG_GUILD_DETAIL_R : Message<MSG_GUILD_DETAIL_R, 19020> {
    Unused<8> unused;
    U64 guildId;
    GuildDetail detail;
};
// The detail takes 258 - 24 = 234 bytes, after header, unused bytes and guild id.
static_assert(sizeof(MSG_GUILD_DETAIL_R) == 258);

struct MSG_NEW_GUILD_RECORD : Message<MSG_NEW_GUILD_RECORD, 19022> {
    // The 62-byte record of MSG_GUILD_RECORD_INFO_R, here without unused bytes before it: 8 + 62 =
    // 70.
    GuildRecordInfo record;
};
static_assert(sizeof(MSG_NEW_GUILD_RECORD) == 70);

struct MSG_CREATE_GUILD : Message<MSG_CREATE_GUILD, 19023> {
    Unused<8> unused;
    GuildName name;
    GuildDeclaration declaration;
};
// Name and declaration have fixed widths of 22 and 193 bytes, so a short text does not shorten the
// message: 8 + 8 + 22 + 193 = 231.
static_assert(sizeof(MSG_CREATE_GUILD) == 231);

struct MSG_CREATE_GUILD_R : Message<MSG_CREATE_GUILD_R, 19024> {
    Unused<8> unused;
    I32 result;
    // Comes after the result, at offset 20, whereas MSG_GUILD_DETAIL_R has its guild id at 16.
    U64 guildId;
};
static_assert(sizeof(MSG_CREATE_GUILD_R) == 28);

struct MSG_DISMISS_GUILD : Message<MSG_DISMISS_GUILD, 19025> {
    U64 heroId;
};
static_assert(sizeof(MSG_DISMISS_GUILD) == 16);

// Easily confused with MSG_DISMISS_GUILD, which asks for the guild to be dissolved and is also 16
// bytes long. This one has no role id, and only the message id separates them.
struct MSG_GUILD_DISMISS : Message<MSG_GUILD_DISMISS, 19026> {
    Unused<8> unused;
};
static_assert(sizeof(MSG_GUILD_DISMISS) == 16);

struct MSG_MODIFY_GUILD_JOIN_CONFIGURE : Message<MSG_MODIFY_GUILD_JOIN_CONFIGURE, 19027> {
    U64 heroId;
    GuildJoinConfigure conditions;
};
// The conditions take 7 bytes: 8 + 8 + 7 = 23.
static_assert(sizeof(MSG_MODIFY_GUILD_JOIN_CONFIGURE) == 23);

struct MSG_MODIFY_GUILD_DECALARATION : Message<MSG_MODIFY_GUILD_DECALARATION, 19029> {
    U64 heroId;
    GuildDeclaration declaration;
};
static_assert(sizeof(MSG_MODIFY_GUILD_DECALARATION) == 209);

// The declaration sits at offset 16 here and in the request to modify it, because the unused bytes
// take the room of the role id.
struct MSG_GUILD_DECALARATION : Message<MSG_GUILD_DECALARATION, 19030> {
    Unused<8> unused;
    GuildDeclaration declaration;
};
static_assert(sizeof(MSG_GUILD_DECALARATION) == 209);

struct MSG_MODIFY_GUILD_BULLETIN : Message<MSG_MODIFY_GUILD_BULLETIN, 19031> {
    U64 heroId;
    GuildBulletin bulletin;
};
static_assert(sizeof(MSG_MODIFY_GUILD_BULLETIN) == 209);

struct MSG_GUILD_BULLETIN : Message<MSG_GUILD_BULLETIN, 19032> {
    Unused<8> unused;
    GuildBulletin bulletin;
};
static_assert(sizeof(MSG_GUILD_BULLETIN) == 209);

struct MSG_MODIFY_GUILD_MEMBER_POST : Message<MSG_MODIFY_GUILD_MEMBER_POST, 19033> {
    U64 heroId;
    U64 memberId;
    // One byte on the wire, so the holder's id behind it starts at the odd offset 8 + 8 + 8 + 1 =
    // 25.
    Wire<E_GUILD_POST> post;
    U64 holderId; // who has the post now, or 0
};
static_assert(sizeof(MSG_MODIFY_GUILD_MEMBER_POST) == 33);

// Has the same layout as MSG_MODIFY_GUILD_MEMBER_POST but a different enum in the one-byte field.
// The size check cannot notice if the two are mixed up.
struct MSG_MODIFY_GUILD_MEMBER_TITLE : Message<MSG_MODIFY_GUILD_MEMBER_TITLE, 19035> {
    U64 heroId;
    U64 memberId;
    Wire<EDT_HEAD_HONOR> title;
    U64 holderId; // who has the title now, or 0
};
static_assert(sizeof(MSG_MODIFY_GUILD_MEMBER_TITLE) == 33);

struct MSG_UPGRADE_GUILD_FACILITY : Message<MSG_UPGRADE_GUILD_FACILITY, 19037> {
    U64 heroId;
    U64 facilityId;
};
static_assert(sizeof(MSG_UPGRADE_GUILD_FACILITY) == 24);

struct MSG_APPLY_JOIN_GUILD : Message<MSG_APPLY_JOIN_GUILD, 19039> {
    U64 heroId;
    U64 guildId;
};
static_assert(sizeof(MSG_APPLY_JOIN_GUILD) == 24);

struct MSG_APPLY_JOIN_GUILD_R : Message<MSG_APPLY_JOIN_GUILD_R, 19040> {
    Unused<8> unused1;
    // Only the result is read, with unused bytes on both sides. The guild applied to is not named,
    // so the sender has to remember it.
    I32 result;
    Unused<8> unused2;
};
static_assert(sizeof(MSG_APPLY_JOIN_GUILD_R) == 28);

struct MSG_NEW_GUILD_APPLY_JOIN_INFO : Message<MSG_NEW_GUILD_APPLY_JOIN_INFO, 19042> {
    Unused<8> unused;
    // The 64-byte record of MSG_GUILD_APPLY_JOIN_INFO_R, so a new application can join that list
    // as it is.
    GuildApplyJoinInfo application;
};
static_assert(sizeof(MSG_NEW_GUILD_APPLY_JOIN_INFO) == 80);

// From the client: an officer's answer to an application.
struct MSG_APPLY_JOIN_GUILD_REPLY : Message<MSG_APPLY_JOIN_GUILD_REPLY, 19043> {
    U64 heroId;
    // The applicant's role id. The officer who answers is heroId, and swapping the two would keep
    // the size of 25 bytes.
    U64 applicantId;
    U8 accepted;
};
static_assert(sizeof(MSG_APPLY_JOIN_GUILD_REPLY) == 25);

struct MSG_NEW_GUILD_MEMBER : Message<MSG_NEW_GUILD_MEMBER, 19044> {
    // The full 75-byte member record, so the list can grow without being loaded again. It starts
    // right after the header, unlike the application in MSG_NEW_GUILD_APPLY_JOIN_INFO.
    GuildMemberInfo member;
};
static_assert(sizeof(MSG_NEW_GUILD_MEMBER) == 83);

struct MSG_LEAVE_GUILD : Message<MSG_LEAVE_GUILD, 19045> {
    U64 heroId;
};
static_assert(sizeof(MSG_LEAVE_GUILD) == 16);

struct MSG_GUILD_MEMBER_LEAVE : Message<MSG_GUILD_MEMBER_LEAVE, 19046> {
    Unused<8> unused;
    U64 memberId;
};
static_assert(sizeof(MSG_GUILD_MEMBER_LEAVE) == 24);

struct MSG_KICK_GUILD_MEMBER : Message<MSG_KICK_GUILD_MEMBER, 19047> {
    U64 heroId;
    U64 memberId;
};
static_assert(sizeof(MSG_KICK_GUILD_MEMBER) == 24);

// Matches MSG_GUILD_MEMBER_LEAVE byte for byte apart from its message id, which alone tells a
// removal from a free departure.
struct MSG_GUILD_MEMBER_BE_KICK : Message<MSG_GUILD_MEMBER_BE_KICK, 19048> {
    Unused<8> unused;
    U64 memberId;
};
static_assert(sizeof(MSG_GUILD_MEMBER_BE_KICK) == 24);

struct MSG_GUILD_MEMBER_CONTRIBUTE : Message<MSG_GUILD_MEMBER_CONTRIBUTE, 19049> {
    U64 heroId;
    // Gold and diamonds are amounts in separate fields of equal width, so their order matters
    // though the size check would accept either.
    I32 gold;
    I32 diamonds;
};
static_assert(sizeof(MSG_GUILD_MEMBER_CONTRIBUTE) == 24);

struct MSG_ENTER_GUILD_AREA : Message<MSG_ENTER_GUILD_AREA, 19055> {
    I32 areaId;
};
static_assert(sizeof(MSG_ENTER_GUILD_AREA) == 12);

struct MSG_ENTER_GUILD_AREA_R : Message<MSG_ENTER_GUILD_AREA_R, 19056> {
    I32 result;
    Unused<4> unused;
};
static_assert(sizeof(MSG_ENTER_GUILD_AREA_R) == 16);

struct MSG_EXCHANGE_GUILD_GOOD : Message<MSG_EXCHANGE_GUILD_GOOD, 19057> {
    I32 shopGroup;
    I32 shopRowId;
    I16 count; // 0 only asks for the stock
};
static_assert(sizeof(MSG_EXCHANGE_GUILD_GOOD) == 18);

struct MSG_EXCHANGE_GUILD_GOOD_R : Message<MSG_EXCHANGE_GUILD_GOOD_R, 19058> {
    I32 result;
    // Repeats the row from the request, so the stock can be matched to its good. The shop group is
    // not repeated.
    I32 shopRowId;
    I16 stock;
};
static_assert(sizeof(MSG_EXCHANGE_GUILD_GOOD_R) == 18);

// An application was answered and leaves the list.
struct MSG_APPLY_JOIN_GUILD_RESULT : Message<MSG_APPLY_JOIN_GUILD_RESULT, 19066> {
    // Twenty bytes that put the applicant's id at offset 28. No field tells whether the answer was
    // yes or no.
    Unused<20> unused;
    U64 applicantId;
};
static_assert(sizeof(MSG_APPLY_JOIN_GUILD_RESULT) == 36);

struct MSG_CLEAR_GUILD_FACILITY_COOL_TIME : Message<MSG_CLEAR_GUILD_FACILITY_COOL_TIME, 19069> {
    U64 heroId;
};
static_assert(sizeof(MSG_CLEAR_GUILD_FACILITY_COOL_TIME) == 16);

struct MSG_CLEAR_GUILD_FACILITY_COOL_TIME_R : Message<MSG_CLEAR_GUILD_FACILITY_COOL_TIME_R, 19070> {
    I32 result;
    // Follows the result here, whereas in MSG_CREATE_GUILD_R the unused bytes come first. The
    // result is therefore at offset 8.
    Unused<8> unused;
};
static_assert(sizeof(MSG_CLEAR_GUILD_FACILITY_COOL_TIME_R) == 20);

struct MSG_QUERY_GUILD_MEMBER_CONTRIBUTE_TIME : Message<MSG_QUERY_GUILD_MEMBER_CONTRIBUTE_TIME, 19105> {
    U64 heroId;
};
static_assert(sizeof(MSG_QUERY_GUILD_MEMBER_CONTRIBUTE_TIME) == 16);

// The donations made today.
struct MSG_QUERY_GUILD_MEMBER_CONTRIBUTE_TIME_R : Message<MSG_QUERY_GUILD_MEMBER_CONTRIBUTE_TIME_R, 19106> {
    Unused<8> unused;
    // Counts how often gold was given, not how much. The amounts travel in
    // MSG_GUILD_MEMBER_CONTRIBUTE, in 4-byte fields.
    I16 goldDonations;
    I16 diamondDonations;
};
static_assert(sizeof(MSG_QUERY_GUILD_MEMBER_CONTRIBUTE_TIME_R) == 20);
