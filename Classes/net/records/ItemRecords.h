// The equipment, items and sundries that a role owns. A `uid` names one piece or stack, and a `typeId` its table row.
#pragma once

#include "net/Wire.h"
#include "net/records/AttributeRecords.h"

#include <array>
#include <cstddef>
#include <cstdint>

enum class PropLocation : std::uint8_t { None = 0, Worn = 1, Bag = 2, Mail = 3 };

struct ItemSaveInfo {
    U64 uid;
    U64 ownerId;
    I32 typeId;
    I32 count;
    Wire<PropLocation> location;
    U8 bound;
    I64 serverData; // chat links carry it unchanged
};
static_assert(sizeof(ItemSaveInfo) == 34);

// Laid out as an item, but a type of its own: its type ids name rows of another table.
struct SundriesSaveInfo {
    U64 uid;
    U64 ownerId;
    I32 typeId;
    I32 count;
    Wire<PropLocation> location;
    U8 bound;
    I64 serverData; // chat links carry it unchanged
};
static_assert(sizeof(SundriesSaveInfo) == 34);

struct ExtraAttributeInfo {
    static constexpr std::size_t kCapacity = 3;

    std::array<AttrTypeValueSSB, kCapacity> attributes;
};
static_assert(sizeof(ExtraAttributeInfo) == 27);

// The part of a piece that forging changes. Its two codes are rows of the intensify and star tables: colour * 100000 +
// level needed * 100 + the level reached.
struct EquipAttribute {
    static constexpr std::size_t kMaxGems = 2;
    static constexpr int kLevelsPerCode = 100;

    I16 extraAttributeCount;
    ExtraAttributeInfo extraAttribute;
    I32 intensifyCode;
    I32 starCode;
    I16 openHoles;
    std::array<I32, kMaxGems> gamData; // the sundry type id of each hole's gem, 0 or less when it is empty

    int intensifyLevel() const { return intensifyCode % kLevelsPerCode; }
    int starLevel() const { return starCode % kLevelsPerCode; }
};
static_assert(sizeof(EquipAttribute) == 47);

struct EquipSaveInfo {
    U64 uid;
    U64 ownerId;
    I32 typeId;
    Wire<PropLocation> location;
    U8 bound;
    I64 serverData; // chat links carry it unchanged
    EquipAttribute attribute;

    static constexpr std::size_t GetMaxLengthOfgamData() { return EquipAttribute::kMaxGems; }
};
static_assert(sizeof(EquipSaveInfo) == 77);

// A piece that another role wears.
struct EquipSummary {
    I32 typeId;
    EquipAttribute attribute;
};
static_assert(sizeof(EquipSummary) == 51);
