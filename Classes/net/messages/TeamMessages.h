// Module 5: finding, forming and leading a team.
#pragma once

#include "net/Codes.h"
#include "net/Message.h"
#include "net/records/RoleRecords.h"
#include "net/records/SkillRecords.h"
#include "net/records/TeamRecords.h"
#include "net/records/TextRecords.h"

// Carries the search for a team, its forming by application or invitation, and the changes while
// it lasts. MSG_TEAM_INFO gives the hero the whole team on joining, and the smaller messages after
// it change one thing at a time: a member, the captain, the name and area, a skill or a fashion.
// Members are named by roleId and teams by teamId. Several messages share one layout and differ
// only in their number.
struct MSG_NEARBY_TEAM_LIST : Message<MSG_NEARBY_TEAM_LIST, 5001> {};
static_assert(sizeof(MSG_NEARBY_TEAM_LIST) == 8);

// An empty page ends the list.
struct MSG_NEARBY_TEAM_LIST_R : ListMessage<MSG_NEARBY_TEAM_LIST_R, 5002> {
    // Unlike the task list, a short page does not end this one. With 13 teams, pages of 10 and 3
    // are still followed by one with a count of 0.
    I16 count;
    Tail<TeamSummary, 10> tail;
};
static_assert(hasLayout<MSG_NEARBY_TEAM_LIST_R>(10, 88, 10));

struct MSG_CREATE_TEAM : Message<MSG_CREATE_TEAM, 5003> {
    I32 targetAreaId;
    // The name comes after the area id here, but before it in MSG_CHANGE_TEAM_INFO. Both messages
    // are 61 bytes long, so the size asserts would not show a mix-up of the two orders.
    TeamName name;
};
static_assert(sizeof(MSG_CREATE_TEAM) == 61);

struct MSG_CREATE_TEAM_R : Message<MSG_CREATE_TEAM_R, 5004> {
    I32 result;
    U64 teamId;
};
static_assert(sizeof(MSG_CREATE_TEAM_R) == 20);

struct MSG_APPLY_JOIN_TEAM : Message<MSG_APPLY_JOIN_TEAM, 5005> {
    U64 teamId;
};
static_assert(sizeof(MSG_APPLY_JOIN_TEAM) == 16);

struct MSG_APPLY_JOIN_TEAM_R : Message<MSG_APPLY_JOIN_TEAM_R, 5006> {
    I32 result;
    Unused<8> unused;
};
static_assert(sizeof(MSG_APPLY_JOIN_TEAM_R) == 20);

struct MSG_LEAVE_TEAM : Message<MSG_LEAVE_TEAM, 5009> {};
static_assert(sizeof(MSG_LEAVE_TEAM) == 8);

// Easily confused with MSG_TEAMMATE_KICK, which has the same layout under the number 5022.
struct MSG_KICK_TEAMMATE : Message<MSG_KICK_TEAMMATE, 5011> {
    U64 roleId;
};
static_assert(sizeof(MSG_KICK_TEAMMATE) == 16);

// The hero has joined this team.
struct MSG_TEAM_INFO : ListMessage<MSG_TEAM_INFO, 5016> {
    Unused<8> unused;
    I32 targetAreaId;
    TeamName name;
    I16 count;
    // Two others besides the hero make a team of three at most. A full message takes 71 + 2 * 144
    // = 359 bytes.
    Tail<TeammateInfo, 2> tail; // the other members
};
static_assert(hasLayout<MSG_TEAM_INFO>(71, 144, 2));

struct MSG_TEAMMATE_JOIN : Message<MSG_TEAMMATE_JOIN, 5018> {
    TeammateInfo member;
};
static_assert(sizeof(MSG_TEAMMATE_JOIN) == 152);

struct MSG_TEAMMATE_LEAVE : Message<MSG_TEAMMATE_LEAVE, 5020> {
    U64 roleId;
};
static_assert(sizeof(MSG_TEAMMATE_LEAVE) == 16);

struct MSG_TEAMMATE_KICK : Message<MSG_TEAMMATE_KICK, 5022> {
    U64 roleId;
};
static_assert(sizeof(MSG_TEAMMATE_KICK) == 16);

struct MSG_INVITE_JOIN_TEAM : Message<MSG_INVITE_JOIN_TEAM, 5027> {
    U64 roleId;
};
static_assert(sizeof(MSG_INVITE_JOIN_TEAM) == 16);

struct MSG_INVITE_JOIN_TEAM_R : Message<MSG_INVITE_JOIN_TEAM_R, 5028> {
    I32 result;
    Unused<8> unused;
};
static_assert(sizeof(MSG_INVITE_JOIN_TEAM_R) == 20);

struct MSG_BE_INVITE_JOIN_TEAM : Message<MSG_BE_INVITE_JOIN_TEAM, 5032> {
    // A whole name card rather than a bare id, and it fills 160 of the 221 bytes.
    RoleNameCard inviter;
    TeamName teamName;
    I32 targetAreaId;
};
static_assert(sizeof(MSG_BE_INVITE_JOIN_TEAM) == 221);

// From the client: the hero's answer to an invitation.
struct MSG_BE_INVITE_JOIN_TEAM_R : Message<MSG_BE_INVITE_JOIN_TEAM_R, 5029> {
    U8 accepted;
    // Ties the answer to one inviter. It starts at offset 9, right after the one-byte flag. The
    // result of the answer comes back in MSG_BE_INVITE_JOIN_TEAM_R_R.
    U64 inviterId;
};
static_assert(sizeof(MSG_BE_INVITE_JOIN_TEAM_R) == 17);

struct MSG_BE_INVITE_JOIN_TEAM_R_R : Message<MSG_BE_INVITE_JOIN_TEAM_R_R, 5030> {
    I32 result;
};
static_assert(sizeof(MSG_BE_INVITE_JOIN_TEAM_R_R) == 12);

struct MSG_TEAM_DISMISS : Message<MSG_TEAM_DISMISS, 5034> {};
static_assert(sizeof(MSG_TEAM_DISMISS) == 8);

struct MSG_CHANGE_TEAM_INFO : Message<MSG_CHANGE_TEAM_INFO, 5035> {
    TeamName name;
    I32 targetAreaId;
};
static_assert(sizeof(MSG_CHANGE_TEAM_INFO) == 61);

struct MSG_TEAM_INFO_CHANGE : Message<MSG_TEAM_INFO_CHANGE, 5036> {
    TeamName name;
    I32 targetAreaId;
};
static_assert(sizeof(MSG_TEAM_INFO_CHANGE) == 61);

struct MSG_TEAMMATE_EQUIP_SKILL : Message<MSG_TEAMMATE_EQUIP_SKILL, 5038> {
    U64 roleId;
    // The same 7-byte record that MSG_EQUIP_SKILL carries, so a slot of kSkillSlotNone can stand
    // here too, for a skill taken off its button.
    SkillInfoSSB skill;
};
static_assert(sizeof(MSG_TEAMMATE_EQUIP_SKILL) == 23);

struct MSG_TEAM_ENTER_AREA : Message<MSG_TEAM_ENTER_AREA, 5039> {};
static_assert(sizeof(MSG_TEAM_ENTER_AREA) == 8);

struct MSG_TEAM_ENTER_AREA_R : Message<MSG_TEAM_ENTER_AREA_R, 5040> {
    I32 result;
};
static_assert(sizeof(MSG_TEAM_ENTER_AREA_R) == 12);

struct MSG_TEAM_LEADER_CHANGE : Message<MSG_TEAM_LEADER_CHANGE, 5042> {
    U64 captainId;
};
static_assert(sizeof(MSG_TEAM_LEADER_CHANGE) == 16);

struct MSG_TEAMMATE_DRESS_CHANGED : Message<MSG_TEAMMATE_DRESS_CHANGED, 5044> {
    U64 roleId;
    I32 fashionId;
};
static_assert(sizeof(MSG_TEAMMATE_DRESS_CHANGED) == 20);

// Not used by the client.
struct MSG_TEAMMATE_WEAPON_CHANGED : Message<MSG_TEAMMATE_WEAPON_CHANGED, 5046> {
    Unused<12> unused;
};
static_assert(sizeof(MSG_TEAMMATE_WEAPON_CHANGED) == 20);
