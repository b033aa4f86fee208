// Rows of the heroes' careers, levels and titles, and of their pets.
#pragma once

#include "data/Row.h"
#include "data/records/CommonRecords.h"

#include <array>
#include <string>

enum class TitleType { Permanent = 1, UntilDate, Timed, Special };

enum class PetAttributeType { None = 0, Attack, Defence, Hp, Mp, Hit, Dodge };

struct CDatasetCareerData : EnumRow {
    std::string name;
    std::string description;
    std::array<int, 5> unused4{};
    std::array<float, 8> unused9{};
    std::array<RowId<CDatasetSkillData>, 3> normalAttackIds{}; // The combo, in order.
    std::array<int, 2> unused20{};
    int heroAiGroup = 0; // Drives the player's own hero in an automatic fight.
    int arenaAiGroup = 0;
    int expeditionAiGroup = 0;
    std::array<int, 27> unused25{};
    int height = 0;
    int unused53 = 0;
    int speed = 0;
    int resistX = 0; // Resistance to being pushed, in percent.
    int resistZ = 0;
    std::array<int, 10> unused57{};
    RowId<CDatasetEquipData> defaultWeaponId = 0;
    int equipAnimBase = 0;
};

/// Keyed by hero level.
struct CDatasetExperienceData : Row {
    int nextLevelExperience = 0;
    int goldPerPurchase = 0; // What one quick purchase gives.
};

/// Divisors of the hit and dodge ratings, keyed by level.
struct CDatasetLevel_hitData : Row {
    int hitBase = 0;
    int dodgeBase = 0;
    int unused4 = 0;
};

/// Only the first row is read: MP recovers every dividend / mpRecovery, but at least every maxInterval.
struct CDatasetSpirit_recoverData : Row {
    int dividend = 0;
    int maxInterval = 0;
    int unused4 = 0;
};

struct CDatasetTitleData : Row {
    std::string name;
    std::string source; // How the title is earned.
    std::string description;
    TitleType type{};
    OptionalText expiryDate; // "20301231T235959", for TitleType::UntilDate.
    std::array<int, 5> unused7{};
    BaseAttributes attributes;
    RowId<CDatasetEffectData> effectId = 0;
    std::string image;
};

struct PetAttribute {
    PetAttributeType type{};
    int baseValue = 0;
    int gainPerLevel = 0;
};

struct CDatasetPet_dataData : Row {
    std::string name;
    int kind = 0; // 1 to 3: picks the experience curve and the frame's colour.
    int baseLevel = 0;
    int unused5 = 0;
    RowId<CDatasetRes_petData> displayId = 0;
    std::array<PetAttribute, 3> attributes{};
};

/// Keyed by pet level.
struct CDatasetPet_expData : Row {
    std::array<int, 3> experienceByKind{}; // Needed at this level, from kind 1; 0 once the pet is fully raised.
};

struct CDatasetRes_petData : Row {
    int actionBase = 0;   // Times 100, the base of its actions.
    std::string listHead; // The picture in the pet window.
    std::string hudHead;
    int height = 0;
    OptionalText particle;
    int particleX = 0;
    int particleY = 0;
    float scale = 0;
};

struct CDatasetPetData : Row {
    std::string unused2;
    std::array<int, 18> unused3{};
};

struct CDatasetPet_additionData : Row {
    std::array<int, 55> unused2{};
};
