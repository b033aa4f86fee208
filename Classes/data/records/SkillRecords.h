// Rows of skills and buffs. Lists in texts are separated by ";", and the times in them are milliseconds.
#pragma once

#include "data/Row.h"
#include "net/Codes.h"

#include <string>

enum class HitFacing { AgainstCaster = 0, WithCaster, ByPosition };

enum class BuffKind {
    None = 0,
    Protection,
    LockBody,
    RigidBody,
    Heal,
    Hit,
    AbsorbHp,
    IncreaseSpirit,
    DecreaseSpirit,
    IncreaseAccuracy,
    DecreaseAccuracy,
    IncreaseMiss,
    DecreaseMiss,
    IncreaseArmour,
    DecreaseArmour,
    IncreaseCritical,
    DecreaseCritical,
    IncreaseAttack,
    DecreaseAttack,
    Invincible,
    AbsorbMp,
    RestoreMp,
    AddBuff,
    SpeedUp,
    SpeedDown,
};

enum class BuffMoment { Time = 0, Attack, Hit, Death };

enum class BuffTargets { OwnSide = 1, OtherSides, Everyone };

enum class BuffTriggerType { EnterBattle = 1, Attack, Skill, Hit };

enum class BuffReceiver { Owner = 1, Target, OwnSide, Attacker };

/// The id is group * 10 + level.
struct CDatasetSkillData : Row {
    std::string name;
    std::string description; // With five "%d": hits, damage percent, flat damage, cool-down and MP cost.
    int group = 0;
    RowId<CDatasetRes_skilliconData> iconId = 0;
    int level = 0;
    int requiredLevel = 0;
    int mpCost = 0;
    int cooldownMs = 0;
    int goldCost = 0;
    int diamondCost = 0;
    int unused12 = 0;
    int damagePercent = 0;
    int flatDamage = 0;
    EDT_CAREER career{};
    OptionalText armourWindow; // Start and end.
    int actionId = 0;          // Before the bases of a fashion or a weapon are added.
    RowId<CDatasetSkillData> nextSkillId = 0;
    OptionalText frontEffectIds;
    OptionalText backEffectIds;
    OptionalText flyLaunchTimes;
    RowId<CDatasetEffectData> flyEffectId = 0;
    int flyStopsOnHit = 0;
    RowId<CDatasetEffectData> flyEndEffectId = 0;
    int flyAngle = 0; // Degrees above the horizontal.
    int flySpeed = 0;
    int flyRange = 0;
    OptionalText flyLaunchHeights;
    RowId<CDatasetEffectData> hitEffectId = 0;
    int hitsPerTarget = 0; // 0 also means one.
    int hitIntervalMs = 0;
    OptionalText stiffWindows;           // Triples of start, end and duration.
    OptionalText dizzyWindows;           // Likewise.
    OptionalText horizontalForceWindows; // Triples of start, end and force.
    OptionalText verticalForceWindows;   // Likewise.
    int groundForceBonusPercent = 0;
    int hitsGround = 0; // Can hit a target that is bouncing.
    int hitStopMs = 0;
    OptionalText shakes;           // Pairs of a time and a row of skill_shake.csv.
    OptionalText afterImageWindow; // Start and end.
    OptionalText moveWindow;       // Start and end.
    HitFacing hitFacing{};
    int missStopMs = 0;
    int maxDurationMs = 0;         // The caster is weak after it; 0 for no limit.
    OptionalText frameStopWindows; // Triples of start, end and duration.
    int freeCast = 0;
    int normalAttack = 0;
    OptionalText selfBuff; // A kind (1 rigid, 2 invincible) and a duration.
    int prepareRigidMs = 0;
    int unused50 = 0;
    int minAttackDistance = 0;
    int maxAttackDistance = 0;
    RowId<CDatasetBuff_triggerData> buffTriggerId = 0;
};

/// Replaces these values of the skill with the same id in the arena.
struct CDatasetArena_skillData : Row {
    int mpCost = 0;
    int cooldownMs = 0;
    int unused4 = 0;
    int damagePercent = 0;
    int flatDamage = 0;
};

struct CDatasetRes_skilliconData : Row {
    std::string image;
};

struct CDatasetSkill_shakeData : Row {
    int type = 0; // 0 horizontal, 1 vertical, 2 both.
    int strength = 0;
    int durationMs = 0;
};

struct CDatasetBuff_effectData : Row {
    int type = 0;  // An entity holds one buff of each type.
    int level = 0; // A higher level replaces a lower one.
    RowId<CDatasetEffectData> startEffectId = 0;
    int unused5 = 0;
    RowId<CDatasetEffectData> workEffectId = 0;
    RowId<CDatasetEffectData> frontHoldEffectId = 0;
    RowId<CDatasetEffectData> backHoldEffectId = 0;
    int holdDelayMs = 0;
    std::string icon; // A drawable description.
    BuffKind kind{};
    BuffMoment moment{};
    int chancePercent = 0;
    int intervalMs = 0;
    int range = 0; // 0 for no area.
    BuffTargets targets{};
    float value = 0; // A ratio when below 1, else an amount; for BuffKind::AddBuff, a row of this table.
    int durationMs = 0;
    int maxStacks = 0;
    int stacksPerWork = 0;
};

struct CDatasetBuff_triggerData : Row {
    std::string name;
    std::string description;
    std::string icon;
    RowId<CDatasetBuff_effectData> buffId = 0;
    BuffTriggerType type{};
    int chancePercent = 0;
    BuffReceiver receiver{}; // Target and Attacker both mean the other entity involved.
    RowId<CDatasetEffectData> castEffectId = 0;
    int skillFilter = 0; // The one skill that sets it off; 0 for any.
};
