// Module 1, in the game: the hero's data, other players' profiles, and the daily services.
#pragma once

#include "net/Codes.h"
#include "net/Message.h"
#include "net/records/AttributeRecords.h"
#include "net/records/ItemRecords.h"
#include "net/records/RoleRecords.h"
#include "net/records/TextRecords.h"

#include <cstdint>

// These messages bring the hero's own data and attribute changes, look up other players by name,
// by id or nearby, and carry requests for signing in, stamina, gold and the month card. Some
// requests have an _R reply with a result, while others, such as the one for stamina, have none
// here. Enums travel through Wire as single bytes, and long lists sit in a tail behind a count.
inline constexpr int kResultSearchRefused = 2010;

enum E_SEARCH_ROLE_OPERATE_TYPE : std::uint8_t { kSearchForFriends = 0, kSearchForMail = 1, kSearchForChat = 2 };
// Online is 0, so a state must be compared by name: tested as a flag, it would take an online
// player for an absent one.
enum class OnlineState : std::uint8_t { Online = 0, Busy = 1, Offline = 2 };
// Starts at 1, so a zeroed byte names no currency.
enum class QuickBuyCurrency : std::uint8_t { Diamonds = 1, GiftGold = 2 };

struct MSG_ROLE_BASIC_INFO : Message<MSG_ROLE_BASIC_INFO, 1020> {
    U64 roleId;
    RoleBasicInfo info;
};
static_assert(sizeof(MSG_ROLE_BASIC_INFO) == 210);

struct MSG_SEARCH_ROLE : Message<MSG_SEARCH_ROLE, 1027> {
    Wire<E_SEARCH_ROLE_OPERATE_TYPE> purpose;
    RoleName name;
};
static_assert(sizeof(MSG_SEARCH_ROLE) == 34);

struct MSG_SEARCH_ROLE_R : Message<MSG_SEARCH_ROLE_R, 1028> {
    I32 result;
    RoleNameCard card;
    // A plain byte and not a Wire<OnlineState>, so the values of that enum do not apply here.
    U8 online;
};
static_assert(sizeof(MSG_SEARCH_ROLE_R) == 173);

// The client sends up to 10 role ids, 8 bytes each, and the reply has room for a profile of each.
struct MSG_GET_NEARBY_ROLE_INFO : ListMessage<MSG_GET_NEARBY_ROLE_INFO, 1031> {
    I16 count;
    Tail<U64, 10> tail; // role ids
};
static_assert(hasLayout<MSG_GET_NEARBY_ROLE_INFO>(10, 8, 10));

struct MSG_GET_NEARBY_ROLE_INFO_R : ListMessage<MSG_GET_NEARBY_ROLE_INFO_R, 1032> {
    I16 count;
    Tail<NearbyRoleInfo, 10> tail;
};
// At 185 bytes a profile, a full reply spans 10 + 10 * 185 = 1860 bytes, against 90 for the
// request.
static_assert(hasLayout<MSG_GET_NEARBY_ROLE_INFO_R>(10, 185, 10));

struct MSG_UPDATE_SAYING : Message<MSG_UPDATE_SAYING, 1033> {
    Saying signature;
};
static_assert(sizeof(MSG_UPDATE_SAYING) == 128);

struct MSG_UPDATE_SAYING_R : Message<MSG_UPDATE_SAYING_R, 1034> {
    I32 result;
};
static_assert(sizeof(MSG_UPDATE_SAYING_R) == 12);

// Holds type and value pairs for one role, at most 10 in a message, so 12 of them need two
// messages.
struct MSG_ROLE_ATTRIBUTE : ListMessage<MSG_ROLE_ATTRIBUTE, 1044> {
    U64 roleId;
    I16 count;
    Tail<AttrTypeValueSSB, 10> tail;
};
static_assert(hasLayout<MSG_ROLE_ATTRIBUTE>(18, 9, 10));

struct MSG_ONLINE_ROLE_INFO : Message<MSG_ONLINE_ROLE_INFO, 1049> {
    Unused<8> unused;
    U64 roleId;
    U8 fromRanking;
};
static_assert(sizeof(MSG_ONLINE_ROLE_INFO) == 25);

struct MSG_ONLINE_ROLE_INFO_R : ListMessage<MSG_ONLINE_ROLE_INFO_R, 1050> {
    I32 result;
    Unused<8> unused;
    RoleSummary summary;
    RoleFightAttribute attributes;
    U64 experience;
    I16 arenaLevel;
    I32 arenaPoints;
    GuildName guildName;
    I32 fightPower;
    I32 fashionId;
    // Has to stay last before the tail: the fixed part of 170 bytes ends with it, and the worn
    // pieces start right behind.
    I16 count;
    Tail<EquipSummary, 6> tail; // the worn pieces
};
static_assert(hasLayout<MSG_ONLINE_ROLE_INFO_R>(170, 51, 6));

// Gives the role along with the text, unlike MSG_UPDATE_SAYING, which carries only the text: 8 + 8
// + 120 bytes against 8 + 120.
struct MSG_ROLE_SAYING : Message<MSG_ROLE_SAYING, 1052> {
    U64 roleId;
    Saying signature;
};
static_assert(sizeof(MSG_ROLE_SAYING) == 136);

struct MSG_ROLE_LOGINOUT_STATE : Message<MSG_ROLE_LOGINOUT_STATE, 1054> {
    U64 roleId;
    Wire<OnlineState> state; // a busy player is online, but cannot be invited
};
static_assert(sizeof(MSG_ROLE_LOGINOUT_STATE) == 17);

// Not used by the client.
struct MSG_REQUEST_RECHARGE_UPDATE : Message<MSG_REQUEST_RECHARGE_UPDATE, 1057> {
    Unused<8> unused;
};
static_assert(sizeof(MSG_REQUEST_RECHARGE_UPDATE) == 16);

// Has no body, so it gives no time at which the server closes.
struct MSG_SERVER_GOING_TO_CLOSE_NOTIFY : Message<MSG_SERVER_GOING_TO_CLOSE_NOTIFY, 1060> {};
static_assert(sizeof(MSG_SERVER_GOING_TO_CLOSE_NOTIFY) == 8);

// A point of stamina is due by time.
struct MSG_ROLE_ADD_SP : Message<MSG_ROLE_ADD_SP, 1083> {};
static_assert(sizeof(MSG_ROLE_ADD_SP) == 8);

struct MSG_QUICK_BUY_SP : Message<MSG_QUICK_BUY_SP, 1085> {};
static_assert(sizeof(MSG_QUICK_BUY_SP) == 8);

struct MSG_SET_APPRAISE_STAR : Message<MSG_SET_APPRAISE_STAR, 1087> {
    I32 flag; // kAppraiseRated or kAppraiseShared
};
static_assert(sizeof(MSG_SET_APPRAISE_STAR) == 12);

// Uses other flags than MSG_SET_APPRAISE_STAR: that one reports the deed, this one claims the
// reward for it.
struct MSG_RECEIVE_APPRAISE_STAR_REWARD : Message<MSG_RECEIVE_APPRAISE_STAR_REWARD, 1089> {
    I32 flag; // kAppraiseRatingRewardTaken or kAppraiseSharingRewardTaken
};
static_assert(sizeof(MSG_RECEIVE_APPRAISE_STAR_REWARD) == 12);

struct MSG_GET_SIGN_REWARD : Message<MSG_GET_SIGN_REWARD, 1091> {};
static_assert(sizeof(MSG_GET_SIGN_REWARD) == 8);

struct MSG_GET_SIGN_REWARD_R : Message<MSG_GET_SIGN_REWARD_R, 1092> {
    I32 result;
};
static_assert(sizeof(MSG_GET_SIGN_REWARD_R) == 12);

struct MSG_QUICK_BUY_GOLD : Message<MSG_QUICK_BUY_GOLD, 1093> {
    Wire<QuickBuyCurrency> currency;
};
static_assert(sizeof(MSG_QUICK_BUY_GOLD) == 9);

// Brings neither the gold gained nor the number of purchases; the latter has its own query below.
struct MSG_QUICK_BUY_GOLD_R : Message<MSG_QUICK_BUY_GOLD_R, 1094> {
    I32 result;
};
static_assert(sizeof(MSG_QUICK_BUY_GOLD_R) == 12);

struct MSG_QUERY_ROLE_BUY_GOLD_COUNT : Message<MSG_QUERY_ROLE_BUY_GOLD_COUNT, 1095> {};
static_assert(sizeof(MSG_QUERY_ROLE_BUY_GOLD_COUNT) == 8);

struct MSG_QUERY_ROLE_BUY_GOLD_COUNT_R : Message<MSG_QUERY_ROLE_BUY_GOLD_COUNT_R, 1096> {
    I32 purchasesToday;
};
static_assert(sizeof(MSG_QUERY_ROLE_BUY_GOLD_COUNT_R) == 12);

struct MSG_ROLE_RECEIVE_MONTH_CARD : Message<MSG_ROLE_RECEIVE_MONTH_CARD, 1097> {};
static_assert(sizeof(MSG_ROLE_RECEIVE_MONTH_CARD) == 8);
