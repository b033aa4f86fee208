// Rows of what a player can own: equipment, items and sundries, their icons and sets, bag cells and fashions.
#pragma once

#include "data/EquipEnums.h"
#include "data/Row.h"
#include "data/records/CommonRecords.h"
#include "net/Codes.h"

#include <array>
#include <string>

enum class ItemKind {
    Stamina = 1,
    StaminaRefill = 2,
    Chest = 3,
    Gold = 4,
    SundryPack = 5,
    GemPack = 6,
    PetEgg = 7,
    Fashion = 8,
    TemporaryVip = 9,
};

enum class SundryKind { Material = 1, Token = 2, Gem = 4, PetFood = 6, EquipChip = 7, Horn = 8 };

enum class GemAttribute { None = 0, Attack, Defence, Hp, Critical, Hit, Dodge, Mp, MpRecovery };

enum class EquipBinding { Never = 0, OnPickUp, OnWear };

enum class TimedObjectKind { Fashion = 1 };

/// The id is slot * 10,000,000 + career * 1,000,000 + a number.
struct CDatasetEquipData : Row {
    std::string name;
    std::string description;
    RowId<CDatasetRes_equipData> iconId = 0;
    E_EQUIP_TYPE slot{};
    EDT_CAREER career{};
    int requiredLevel = 0;
    E_EQUIP_COLOR color{};
    E_EQUIP_QUALITY quality{};
    BaseAttributes attributes;
    EquipBinding binding{}; // Any but Never binds the piece when it is put on.
    int sellPrice = 0;
    SundryStack sellMaterial;
    int unused22 = 0;
    int gemHoles = 0; // Open holes of a new piece.
    int unused24 = 0;
    RowId<CDatasetSundriesData> holePunchId = 0;
    int weaponAnim = 0; // Times 10,000, the base of its rows of weapon.csv.
    int glowGroup = 0;  // See strengthen_color.csv.
};

struct CDatasetItemData : Row {
    std::string name;
    RowId<CDatasetRes_itemData> iconId = 0;
    std::string description;
    ItemKind kind{};
    int requiredLevel = 0;
    E_EQUIP_COLOR color{};
    EDT_CAREER career{};
    int stackSize = 0;
    int unused10 = 0;
    int stamina = 0;                       // Given by ItemKind::Stamina.
    int gold = 0;                          // Given by ItemKind::Gold, and by chests.
    std::array<SundryStack, 3> contents{}; // Given by chests and the two kinds of pack.
    int unused19 = 0;
    int sellPrice = 0; // 0 or less: cannot be sold.
    std::array<int, 2> unused21{};
    std::string unused23;
    int useGoldCost = 0;
    int useDiamondCost = 0;
    std::array<int, 3> unused26{};
    int fashionBase = 0; // Plus career * 100, a row of fashion.csv.
    int unused30 = 0;
};

/// Materials, gems, pet food and other consumables. A gem's id is its kind * 1000 + its level.
struct CDatasetSundriesData : Row {
    std::string name;
    RowId<CDatasetRes_sundriesData> iconId = 0;
    std::string description;
    SundryKind kind{};
    int requiredLevel = 0;
    E_EQUIP_COLOR color{};
    int stackSize = 0;
    int sellPrice = 0; // 0 or less: cannot be sold.
    int unused10 = 0;
    std::string unused11;
    int unused12 = 0;
    GemAttribute gemAttribute{};
    int gemValue = 0;
    int blendGoldCost = 0; // Of one blend that makes this gem.
    int removeGoldCost = 0;
    int convertDiamondCost = 0;
    int petExperience = 0;
};

struct CDatasetRes_equipData : ImageRow {};

struct CDatasetRes_itemData : ImageRow {};

struct CDatasetRes_sundriesData : ImageRow {};

struct EquipSetTier {
    int piecesNeeded = 0;
    OptionalText bonuses; // Up to three of "attribute-value", separated by "|".
};

struct CDatasetEquip_setData : Row {
    std::string name;
    OptionalText commonPieces; // One to five equipment ids, separated by "|".
    OptionalText careerPieces; // One weapon for each career, separated by "|".
    std::array<EquipSetTier, 4> tiers{};
    RowId<CDatasetBuff_triggerData> buffTriggerId = 0; // Granted by the whole set.
};

/// Keyed by a number of bag cells.
struct CDatasetPackageData : Row {
    int unused2 = 0;
    int totalDiamondCost = 0; // Of opening every cell up to this one.
};

/// The price of the day's n-th purchase of gold.
struct CDatasetQuick_purchaseData : Row {
    int diamondPrice = 0;
    int giftGoldPrice = 0;
};

struct CDatasetFashionData : Row {
    int look = 0; // The base of its actions, in ten millions; 0 is the default outfit.
    std::string name;
    EDT_CAREER career{};
    int weaponAnim = 0;
    int unused6 = 0;
    int requiredLevel = 0;
    int requiredVipLevel = 0;
    int diamondPrice = 0;
    OptionalText icon;
    int attack = 0;
    int defence = 0;
    int hp = 0;
    int critical = 0;
    int dodge = 0;
    int hit = 0;
    int mp = 0;
    int mpRecovery = 0;
    std::string description;
    int unused20 = 0;

    BaseAttributes attributes() const { return {hp, mp, critical, attack, defence, hit, dodge, mpRecovery}; }
};

/// Something that is on sale for a limited time.
struct CDatasetTime_based_objectData : Row {
    TimedObjectKind kind{};
    int objectId = 0;
    OptionalText saleStart; // "%Y-%m-%d %X" in server time, as is the end.
    OptionalText saleEnd;
    int purchaseLimit = 0;

    int groupKey() const { return static_cast<int>(kind); }
};

struct CDatasetAttributeData : EnumRow {
    std::string unused2;
    int unused3 = 0;
    std::string unused4;
};
