// Module 10: the bag, forging and gems. The pages of the three lists append, and a request without an _R message has no
// reply: the client changes its own copy.
#pragma once

#include "net/Codes.h"
#include "net/Message.h"
#include "net/records/ItemRecords.h"
#include "net/records/TextRecords.h"

#include <array>

// Of MSG_USE_ITEM_R.
enum UseItemResult : int {
    // These codes name refusals only and run without a gap from 11001 to 11014, so a switch over
    // them still needs its own branch for success.
    kUseNoSuchItem = 11001,
    kUseLevelTooLow = 11002,
    kUseWrongCareer = 11003,
    kUseNotUsable = 11004,
    kUseEquipBagFull = 11005,
    kUseItemBagFull = 11006,
    kUseSundryBagFull = 11007,
    kUseLacksGold = 11008,
    kUseLacksDiamonds = 11009,
    kUseStaminaFull = 11010,
    kUseTooManyPets = 11011,
    kUseAlreadyOwned = 11012,
    kUseVipTooLow = 11013,
    kUseTempVipRunning = 11014,
};

// Of MSG_EQUIP_UPGRAGE_R and MSG_EQUIP_STAR_LEVELUP_R.
enum ForgeResult : int {
    // Lies outside the run from 11501 to 11508, so a range test over that run misses it.
    kResultForgeNoStars = 1, // the piece cannot bear any
    // This code and the next differ in whether the piece keeps its level. The reply holds no
    // level, so a handler must tell the two apart to keep the client's copy right.
    kResultForgeLevelKept = 11501,
    kResultForgeLevelLost = 11502,
    kResultForgeAtMaximum = 11503,
    kResultForgeLacksGold = 11504,
    kResultForgeLacksDiamonds = 11505,
    kResultForgeLacksMaterials = 11506,
    kResultForgeRefused = 11507,
    kResultForgeLevelTooLow = 11508,
};

// The tail holds at most 10 records, so a bag of 23 items needs at least three pages, for instance
// 10, 10 and 3.
struct MSG_ITEM_LIST : ListMessage<MSG_ITEM_LIST, 10002> {
    I16 count;
    Tail<ItemSaveInfo, 10> tail;
};
// The fixed part is 8 bytes of header and 2 of count, and each record takes 34. Three records thus
// end at byte 10 + 3 * 34 = 112, a full page at 350.
static_assert(hasLayout<MSG_ITEM_LIST>(10, 34, 10));

struct MSG_USE_ITEM : Message<MSG_USE_ITEM, 10005> {
    U64 itemId;
    U8 paid; // 1 when the player accepted the gold or diamonds that using it costs
};
// 8 + 8 + 1 = 17 holds only without padding. The check sees the size alone: swapping two fields
// would pass it and still change the wire format.
static_assert(sizeof(MSG_USE_ITEM) == 17);

// On success the client takes one off the stack by itself.
struct MSG_USE_ITEM_R : Message<MSG_USE_ITEM_R, 10006> {
    I32 result;
    // Names the stack again, so the client can find the one to reduce without remembering its
    // request.
    U64 itemId;
};
static_assert(sizeof(MSG_USE_ITEM_R) == 20);

struct MSG_GAIN_ITEM : Message<MSG_GAIN_ITEM, 10008> {
    ItemSaveInfo item;
};
// 8 + 34: the record is the same one that fills the pages of MSG_ITEM_LIST, so a change to it
// alters both messages.
static_assert(sizeof(MSG_GAIN_ITEM) == 42);

// The count is the new total, not a difference: a stack of 5 that receives 3 holds 3 afterwards.
struct MSG_ITEM_QUANTITY_CHANGE : Message<MSG_ITEM_QUANTITY_CHANGE, 10010> {
    U64 itemId;
    I32 count; // 0 removes the stack
};
static_assert(sizeof(MSG_ITEM_QUANTITY_CHANGE) == 20);

struct MSG_EQUIP_LIST : ListMessage<MSG_EQUIP_LIST, 10014> {
    I16 count;
    Tail<EquipSaveInfo, 10> tail;
};
static_assert(hasLayout<MSG_EQUIP_LIST>(10, 77, 10));

// Names the piece but no slot.
struct MSG_INSTALL_EQUIP : Message<MSG_INSTALL_EQUIP, 10017> {
    U64 equipId;
};
static_assert(sizeof(MSG_INSTALL_EQUIP) == 16);

struct MSG_UNINSTALL_EQUIP : Message<MSG_UNINSTALL_EQUIP, 10019> {
    U64 equipId;
};
static_assert(sizeof(MSG_UNINSTALL_EQUIP) == 16);

struct MSG_GAIN_EQUIP : Message<MSG_GAIN_EQUIP, 10022> {
    EquipSaveInfo equip;
};
static_assert(sizeof(MSG_GAIN_EQUIP) == 85);

struct MSG_LOST_EQUIP : Message<MSG_LOST_EQUIP, 10024> {
    U64 equipId;
};
static_assert(sizeof(MSG_LOST_EQUIP) == 16);

struct MSG_SUNDRIES_LIST : ListMessage<MSG_SUNDRIES_LIST, 10028> {
    I16 count;
    Tail<SundriesSaveInfo, 10> tail;
};
static_assert(hasLayout<MSG_SUNDRIES_LIST>(10, 34, 10));

struct MSG_GAIN_SUNDRIES : Message<MSG_GAIN_SUNDRIES, 10032> {
    SundriesSaveInfo sundry;
};
static_assert(sizeof(MSG_GAIN_SUNDRIES) == 42);

// Works as MSG_ITEM_QUANTITY_CHANGE does, but on the sundries, so the id has to be looked up in
// that list.
struct MSG_SUNDRIES_QUANTITY_CHANGE : Message<MSG_SUNDRIES_QUANTITY_CHANGE, 10034> {
    U64 sundryId;
    I32 count; // 0 removes the stack
};
static_assert(sizeof(MSG_SUNDRIES_QUANTITY_CHANGE) == 20);

struct MSG_SELL_EQUIP : Message<MSG_SELL_EQUIP, 10039> {
    U64 equipId;
};
static_assert(sizeof(MSG_SELL_EQUIP) == 16);

struct MSG_DECOMPOSE_EQUIP : Message<MSG_DECOMPOSE_EQUIP, 10041> {
    U64 equipId;
};
static_assert(sizeof(MSG_DECOMPOSE_EQUIP) == 16);

struct MSG_OPEN_BAG_GRID : Message<MSG_OPEN_BAG_GRID, 10043> {
    Wire<E_PROPS_TYPE> bag;
    // A total, not an increase: to add 5 cells to 30 open ones, send 35.
    I16 openCells; // how many the bag is to have in all
};
static_assert(sizeof(MSG_OPEN_BAG_GRID) == 11);

// Intensifies a piece.
struct MSG_EQUIP_UPGRAGE : Message<MSG_EQUIP_UPGRAGE, 10053> {
    U64 equipId;
};
static_assert(sizeof(MSG_EQUIP_UPGRAGE) == 16);

// Carries a ForgeResult but not the new level, which the client has to work out from the result
// and its own copy of the piece.
struct MSG_EQUIP_UPGRAGE_R : Message<MSG_EQUIP_UPGRAGE_R, 10054> {
    I32 result;
    U64 equipId;
};
static_assert(sizeof(MSG_EQUIP_UPGRAGE_R) == 20);

struct MSG_EQUIP_STAR_LEVELUP : Message<MSG_EQUIP_STAR_LEVELUP, 10055> {
    U64 equipId;
};
static_assert(sizeof(MSG_EQUIP_STAR_LEVELUP) == 16);

struct MSG_EQUIP_STAR_LEVELUP_R : Message<MSG_EQUIP_STAR_LEVELUP_R, 10056> {
    I32 result;
    U64 equipId;
};
static_assert(sizeof(MSG_EQUIP_STAR_LEVELUP_R) == 20);

struct MSG_UNBIND_EQUIP : Message<MSG_UNBIND_EQUIP, 10061> {
    U64 equipId;
};
static_assert(sizeof(MSG_UNBIND_EQUIP) == 16);

// Unlike MSG_SELL_EQUIP this takes a count, because an item id stands for a stack, which may be
// sold in part.
struct MSG_SELL_ITEM : Message<MSG_SELL_ITEM, 10063> {
    U64 itemId;
    I32 count;
};
static_assert(sizeof(MSG_SELL_ITEM) == 20);

struct MSG_EQUIP_UPGRADE_BROADCAST : Message<MSG_EQUIP_UPGRADE_BROADCAST, 10070> {
    // The kind of piece, not the U64 id of a single one, so a receiver needs no copy of the piece
    // to announce it.
    I32 equipTypeId;
    I32 intensifyCode;
    RoleName playerName;
};
static_assert(sizeof(MSG_EQUIP_UPGRADE_BROADCAST) == 41);

struct MSG_EQUIP_STAR_LEVELUP_BROADCAST : Message<MSG_EQUIP_STAR_LEVELUP_BROADCAST, 10072> {
    I32 equipTypeId;
    I32 starCode;
    RoleName playerName;
};
static_assert(sizeof(MSG_EQUIP_STAR_LEVELUP_BROADCAST) == 41);

// Names the gems by type, whereas MSG_GEM_CONVERSION names one stack by its id and gives a type
// only for the outcome.
struct MSG_GEM_SYNTHESIS : Message<MSG_GEM_SYNTHESIS, 10075> {
    I32 gemTypeId;
    I16 count;
};
static_assert(sizeof(MSG_GEM_SYNTHESIS) == 14);

struct MSG_GEM_CONVERSION : Message<MSG_GEM_CONVERSION, 10077> {
    U64 gemId;
    I32 targetTypeId;
    I16 count;
};
static_assert(sizeof(MSG_GEM_CONVERSION) == 22);

struct MSG_SELL_SUNDRIES : Message<MSG_SELL_SUNDRIES, 10079> {
    U64 sundryId;
    I32 count;
};
static_assert(sizeof(MSG_SELL_SUNDRIES) == 20);

struct MSG_EQUIP_OPEN_HOLE : Message<MSG_EQUIP_OPEN_HOLE, 10081> {
    // Keeps equipId at offset 16. Without these 8 bytes the id would be read from the wrong place.
    Unused<8> unused;
    U64 equipId;
};
static_assert(sizeof(MSG_EQUIP_OPEN_HOLE) == 24);

struct MSG_EQUIP_GEM_REMOVE : Message<MSG_EQUIP_GEM_REMOVE, 10083> {
    U64 equipId;
    I16 hole;
};
static_assert(sizeof(MSG_EQUIP_GEM_REMOVE) == 18);

// Needs both the gem and the hole, while MSG_EQUIP_GEM_REMOVE finds the gem by its hole alone.
struct MSG_EQUIP_GEM_MOSAIC : Message<MSG_EQUIP_GEM_MOSAIC, 10085> {
    U64 equipId;
    U64 gemId;
    I16 hole;
};
static_assert(sizeof(MSG_EQUIP_GEM_MOSAIC) == 26);

struct MSG_EQUIP_REFINE_REQ : Message<MSG_EQUIP_REFINE_REQ, 10101> {
    U64 equipId;
    std::array<U8, ExtraAttributeInfo::kCapacity> refine; // a flag for each extra attribute
};
// 19 - 8 - 8 leaves 3 flags, so raising kCapacity lengthens this message and stops the build here.
static_assert(sizeof(MSG_EQUIP_REFINE_REQ) == 19);

// The offer does not say which piece it is for, so the client has to remember the equipId it sent.
struct MSG_EQUIP_REFINE_REQ_R : Message<MSG_EQUIP_REFINE_REQ_R, 10102> {
    ExtraAttributeInfo offered;
};
static_assert(sizeof(MSG_EQUIP_REFINE_REQ_R) == 35);

// Settles the offer with a flag alone and names no piece, so it makes sense only after a
// MSG_EQUIP_REFINE_REQ_R.
struct MSG_EQUIP_REFINE_CONFIRM : Message<MSG_EQUIP_REFINE_CONFIRM, 10103> {
    U8 keep;
};
static_assert(sizeof(MSG_EQUIP_REFINE_CONFIRM) == 9);

// From the server, despite its odd id.
struct MSG_UPDATE_EQUIP_ATTRIBUTE : Message<MSG_UPDATE_EQUIP_ATTRIBUTE, 10105> {
    U64 ownerId;
    U64 equipId;
    ExtraAttributeInfo extraAttribute;
};
static_assert(sizeof(MSG_UPDATE_EQUIP_ATTRIBUTE) == 51);
