// Rows of what fills a battle: monsters, where they appear, traps, pick-ups, potions and drops.
#pragma once

#include "data/Row.h"
#include "data/records/CommonRecords.h"

#include <array>
#include <string>

enum class EnemyType {
    Common = 1,
    Elite = 2,
    Boss = 3,
    Champion = 5,
    GreatBoss = 6,
    Captain = 8,
    FinalBoss = 9,
    Breakable = 10,
    Ally = 11,
    NamedBreakable = 12,
    BreakableGoal = 14,
    Trap = 15,
};

enum class MonsterFacing { Free = 0, Flipped, Unflipped };

enum class SpawnKind { Monster = 1, Trap };

enum class SpawnEntrance { None = 0, InPlace, RunIn };

enum class TrapTarget { Single = 1, WholeSide };

struct CDatasetEnemyData : Row {
    std::string name;
    int level = 0; // 0: the hero's level, with attributes from numeral_enemy.csv.
    EnemyType type{};
    RowId<CDatasetRes_enemyData> displayId = 0;
    BaseAttributes attributes;
    int unused14 = 0;
};

/// Attributes of monsters that take the hero's level. The last row that fits wins.
struct CDatasetNumeral_enemyData : Row {
    IntRange levels;
    EnemyType type{};
    int group = 0;
    BaseAttributes attributes;

    int groupKey() const { return group; }
};

/// Keyed by screen.
struct CDatasetCfg_default_waveData : Row {
    std::array<int, 9> unused2{};
    int attributeGroup = 0; // Of numeral_enemy.csv; 0 for none.
};

struct CDatasetRes_enemyData : Row {
    int actionBase = 0; // Times 100, the base of its actions.
    float scale = 0;
    std::array<RowId<CDatasetSkillData>, 5> skillIds{};
    int speed = 0;
    int fastSpeed = 0;
    int rigid = 0;   // 1: cannot be knocked off its feet.
    int aiGroup = 0; // 20 to 29 attack from afar.
    int resistX = 0; // Resistance to being pushed, in percent.
    int resistZ = 0;
    int hueShift = 0;        // Degrees.
    int saturationShift = 0; // Percent, as is the value.
    int valueShift = 0;
    int height = 0;          // Before scaling.
    std::string faceImage;   // Beside a boss's HP bar.
    std::string bossPicture; // On the area list.
    int bossPictureLeft = 0;
    int bossPictureTop = 0;
    int hpBarCount = 0;
    float anchorY = 0;
    RowId<CDatasetRes_soundData> deathSoundId = 0;
    int weaponActionBase = 0; // In ten thousands.
    RowId<CDatasetEffectData> deathEffectId = 0;
    RowId<CDatasetEffectData> disappearEffectId = 0;
    int side = 0;
    MonsterFacing facing{}; // Any but Free also forbids turning.
    int hasShadow = 0;
    int inMainLayer = 0;
};

/// Where a monster or a trap appears.
struct CDatasetCfg_refresh_listData : Row {
    RowId<CDatasetCfg_scrnData> screenId = 0;
    SpawnKind kind{};
    int typeId = 0; // A row of enemy.csv or scene_trap.csv.
    int x = 0;
    int y = 0;
    int delayMs = 0;
    SpawnEntrance entrance{};
    int entranceParam = 0; // RunIn: the edge, 1 to 4. InPlace: the effect played.
    RowId<CDatasetActionData> entranceActionId = 0;

    int groupKey() const { return screenId; }
};

struct CDatasetScene_trapData : Row {
    int actionBase = 0; // Times 100, the base of its actions.
    int unused3 = 0;
    int castIntervalMs = 0; // 0 or less: it goes off when touched.
    TrapTarget target{};
    int hpDamagePercent = 0;
    int mpDamagePercent = 0;
    int width = 0;
    int height = 0;
    OptionalText skillIds; // Separated by ";".
    int side = 0;
};

/// A pick-up. The percentages are of the hero's maximum.
struct CDatasetScene_spiritData : Row {
    std::string name;
    std::string description;
    std::array<int, 2> unused4{};
    int hp = 0;
    int hpPercent = 0;
    int mp = 0;
    int mpPercent = 0;
    std::array<int, 7> unused10{};
    std::string icon;
    int unused18 = 0;
    RowId<CDatasetBuff_effectData> buffId = 0;
    int unused20 = 0;
};

/// The price of a stage's n-th paid potion; the last row holds for all later ones.
struct CDatasetBottleData : Row {
    int diamondPrice = 0;
};

struct CDatasetDrop_rateData : Row {
    int group = 0;
    std::array<RowId<CDatasetEquipData>, 4> equipIds{};
    std::array<int, 2> unused7{};
    std::array<ItemStack, 4> items{};
    std::array<SundryStack, 4> sundries{};
    int unused25 = 0;
    int gold = 0;
    int experience = 0;
    std::array<int, 4> unused28{};

    int groupKey() const { return group; }
};

struct CDatasetCfg_monlistData : Row {
    std::array<int, 8> unused2{};
};

struct CDatasetCfg_npclistData : Row {
    std::array<int, 4> unused2{};
};

struct CDatasetDestructable_scene_objectData : Row {
    std::array<int, 13> unused2{};
};
