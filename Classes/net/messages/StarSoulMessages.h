// Module 39: drawing, keeping, equipping and feeding star souls. A request without an _R message has no reply.
#pragma once

#include "net/Codes.h"
#include "net/Message.h"
#include "net/records/StarSoulRecords.h"

#include <cstdint>

// Lays out the star soul messages byte by byte. A type built on Message has a fixed size, while
// one built on ListMessage ends in a tail whose used entries are given by count. The second
// template argument is the message number, with the module in its thousands. Sizes include the
// 8-byte header, which is all that a message without fields has. The asserts stop the build when a
// size changes, but not when two fields of equal width swap places.
enum class StarDrawKind : std::int16_t { None = 0, Soul = 1, Placeholder = 3 };

enum StarSoulResult : int {
    kStarLacksGold = 27001,
    kStarLacksDiamonds = 27002,
    kStarCompassFull = 27003,
    kStarStorageFull = 27004,
    kStarLacksStones = 27005,
    kStarRefused = 27006,
};

struct MSG_ROLE_ASTROLOGY_INFO : Message<MSG_ROLE_ASTROLOGY_INFO, 39002> {
    AstrologySaveInfo info;
};
static_assert(sizeof(MSG_ROLE_ASTROLOGY_INFO) == 30);

// Each page appends.
struct MSG_ROLE_ALL_STARSOUL_INFO : ListMessage<MSG_ROLE_ALL_STARSOUL_INFO, 39004> {
    Unused<8> unused;
    I16 count;
    Tail<StarSoulSaveInfo, 20> tail;
};
// The arguments are the bytes before the tail, the size of an entry and the most entries. Here 8
// header + 8 unused + 2 count = 18, so a full page of 20 souls takes 18 + 20 * 34 = 698 bytes.
static_assert(hasLayout<MSG_ROLE_ALL_STARSOUL_INFO>(18, 34, 20));

// Draws once.
struct MSG_ASTROLOGY_REQUEST : Message<MSG_ASTROLOGY_REQUEST, 39007> {};
static_assert(sizeof(MSG_ASTROLOGY_REQUEST) == 8);

struct MSG_ASTROLOGY_REQUEST_R : Message<MSG_ASTROLOGY_REQUEST_R, 39008> {
    I32 result;
    // The 16-bit base of the enum makes this field 2 bytes wide, and a wider base would move
    // soulTypeId. The field can also hold values that the enum does not name, such as 2.
    Wire<StarDrawKind> kind;
    I32 soulTypeId;
};
static_assert(sizeof(MSG_ASTROLOGY_REQUEST_R) == 18);

struct MSG_GAIN_STAR_SOUL : Message<MSG_GAIN_STAR_SOUL, 39010> {
    StarSoulSaveInfo soul;
};
static_assert(sizeof(MSG_GAIN_STAR_SOUL) == 42);

struct MSG_ASTROLOGY_GET_LOOT : ListMessage<MSG_ASTROLOGY_GET_LOOT, 39011> {
    I16 count;
    Tail<U64, 24> tail; // the ids of the drawn souls to pick up
};
static_assert(hasLayout<MSG_ASTROLOGY_GET_LOOT>(10, 8, 24));

struct MSG_ASTROLOGY_GET_LOOT_R : ListMessage<MSG_ASTROLOGY_GET_LOOT_R, 39012> {
    I32 result;
    I16 count;
    // The 24 entries match the 24 ids of a full request, so each requested soul can have an entry
    // of its own.
    Tail<LootErrorInfo, 24> tail;
};
static_assert(hasLayout<MSG_ASTROLOGY_GET_LOOT_R>(14, 12, 24));

struct MSG_ASTROLOGY_PUPLE_STAR_ACTIVATE : Message<MSG_ASTROLOGY_PUPLE_STAR_ACTIVATE, 39013> {};
static_assert(sizeof(MSG_ASTROLOGY_PUPLE_STAR_ACTIVATE) == 8);

struct MSG_ASTROLOGY_CURRENT_ACTIVATION_LEVEL_SYNC : Message<MSG_ASTROLOGY_CURRENT_ACTIVATION_LEVEL_SYNC, 39014> {
    I16 activationLevel;
};
static_assert(sizeof(MSG_ASTROLOGY_CURRENT_ACTIVATION_LEVEL_SYNC) == 10);

struct MSG_ASTROLOGY_LIMIT_DATA : Message<MSG_ASTROLOGY_LIMIT_DATA, 39018> {
    I32 autoDraw;
    I32 purpleUsed; // purple activations made today
};
static_assert(sizeof(MSG_ASTROLOGY_LIMIT_DATA) == 16);

struct MSG_AUTO_ASTROLOG_REQ : Message<MSG_AUTO_ASTROLOG_REQ, 39019> {};
static_assert(sizeof(MSG_AUTO_ASTROLOG_REQ) == 8);

struct MSG_EQUIP_STARSOUL : Message<MSG_EQUIP_STARSOUL, 39023> {
    I16 slot; // from 1
    // Starts at offset 10, because the fields follow each other without padding. Natural alignment
    // would move it to 16 and grow the struct from 18 to 24 bytes.
    U64 soulId;
};
static_assert(sizeof(MSG_EQUIP_STARSOUL) == 18);

struct MSG_SOUL_TRANSFER : ListMessage<MSG_SOUL_TRANSFER, 39025> {
    U64 soulId;
    I16 count;
    // One request holds at most 10 ids, so feeding 25 souls takes three requests, of 10, 10 and 5.
    Tail<U64, 10> tail; // the ids of the souls fed to it
};
static_assert(hasLayout<MSG_SOUL_TRANSFER>(18, 8, 10));

struct MSG_SOUL_TRANSFER_R : Message<MSG_SOUL_TRANSFER_R, 39026> {
    // Keeps soulId at offset 16. Without these bytes it would be read from offset 8.
    Unused<8> unused;
    U64 soulId;
    I32 level;
    // As wide as level, so the size assert would not notice if the two were swapped.
    I32 experience;
};
static_assert(sizeof(MSG_SOUL_TRANSFER_R) == 32);

struct MSG_ASTROLOGY_UNLOCK_STORAGE_SPACE : Message<MSG_ASTROLOGY_UNLOCK_STORAGE_SPACE, 39031> {
    U64 heroId;
    I16 storageSlots; // how many there are to be in all
};
static_assert(sizeof(MSG_ASTROLOGY_UNLOCK_STORAGE_SPACE) == 18);

struct MSG_ASTROLOGY_UNLOCK_STORAGE_SPACE_R : Message<MSG_ASTROLOGY_UNLOCK_STORAGE_SPACE_R, 39032> {
    I32 result;
    I16 storageSlots;
};
static_assert(sizeof(MSG_ASTROLOGY_UNLOCK_STORAGE_SPACE_R) == 14);

struct MSG_UNEQUIP_STARSOUL : Message<MSG_UNEQUIP_STARSOUL, 39033> {
    U64 soulId;
};
static_assert(sizeof(MSG_UNEQUIP_STARSOUL) == 16);

// Buys a soul with star stones.
struct MSG_STAR_STONE_TRANSFER : Message<MSG_STAR_STONE_TRANSFER, 39035> {
    I32 soulTypeId;
};
static_assert(sizeof(MSG_STAR_STONE_TRANSFER) == 12);

struct MSG_STAR_STONE_TRANSFER_R : Message<MSG_STAR_STONE_TRANSFER_R, 39036> {
    I32 result;
};
static_assert(sizeof(MSG_STAR_STONE_TRANSFER_R) == 12);

struct MSG_ASTROLOG_GAIN_EXTRA_STAR_STONE : Message<MSG_ASTROLOG_GAIN_EXTRA_STAR_STONE, 39038> {
    I32 stones;
};
static_assert(sizeof(MSG_ASTROLOG_GAIN_EXTRA_STAR_STONE) == 12);

// Not used by the client.
struct MSG_ASTROLOGY_TUTORIAL_GAIN_STARSOUL : Message<MSG_ASTROLOGY_TUTORIAL_GAIN_STARSOUL, 39039> {};
static_assert(sizeof(MSG_ASTROLOGY_TUTORIAL_GAIN_STARSOUL) == 8);

// The compass screen has opened.
struct MSG_ASTROLOGY_CHECK_IN : Message<MSG_ASTROLOGY_CHECK_IN, 39045> {};
static_assert(sizeof(MSG_ASTROLOGY_CHECK_IN) == 8);

struct MSG_ASTROLOGY_CHECK_OUT : Message<MSG_ASTROLOGY_CHECK_OUT, 39047> {};
static_assert(sizeof(MSG_ASTROLOGY_CHECK_OUT) == 8);
