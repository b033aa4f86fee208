// Rows of the data-driven AI: decisions, the conditions they test, the states they enter and what interrupts those.
#pragma once

#include "data/Row.h"

#include <string>

/// docs/ai.md says what each kind does, and what its parameters are.
enum class AIConditionKind {
    True = 6001,
    EntityInSight,
    HasTarget,
    InSkillRange,
    InComboRange,
    InState,
    HpLess,
    InRangeWithTarget = 6010,
    Avoid = 6012,
    GoBehind,
    IsBoss,
    IsInvincibleTime,
    IsCall,
    IsSkillCDEnd,
    EnterBoundary,
    HasMonsterNum,
    NoTargetInSeconds,
    Weak,
    CurrentScenePassed,
    IsEnoughMp,
    MonstersIsZero,
    ItemsIsZero,
    MPLess,
    IsSkillGroundHit,
    IsLongRangeAtkTarget,
    SelfMonstersOnBothSides,
    SelfHasMonstersNum,
    IsReadytoRigid,
    MonsterCategory,
};

enum class AIStateKind {
    Idle = 8001,
    Patrol,
    HateTarget,
    Attack,
    Skill,
    ComboAttack,
    ComboSkill,
    Avoid,
    Follow,
    GoBehind,
    Idiot,
    Withdraw,
    SwitchAIGroup,
    Callhelp,
    Assist,
    MoveIntoRange,
    PickupItems,
    ToTransmit,
    SwitchTarget,
    MoveInDir,
    ResetSkillCD,
    AimlessSkill,
};

/// One decision of an AI group.
struct CDatasetAi_configData : Row {
    int aiGroup = 0;
    std::string conditions; // Rows of ai_condition.csv, separated by ";".
    int ratePercent = 0;
    RowId<CDatasetAi_state_nodeData> stateId = 0;
    int interruptGroup = 0; // 0 for none.
};

struct CDatasetAi_conditionData : Row {
    std::string name;
    AIConditionKind kind{};
    OptionalText negation; // Any text but "0" negates the condition.
    OptionalText firstParam;
    OptionalText secondParam;
};

struct CDatasetAi_state_nodeData : Row {
    std::string name;
    AIStateKind kind{};
    OptionalText durationSeconds;
    OptionalText firstParam;
    OptionalText secondParam;
};

struct CDatasetAi_interruptData : Row {
    int interruptGroup = 0;
    std::string conditions;
    int ratePercent = 0;
};
