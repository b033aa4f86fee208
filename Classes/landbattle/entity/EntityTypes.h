// The states that a land entity can be in, the actions that show them, and the sides that it can fight for.
#pragma once

// The numbers are those of the AI tables.
enum class EntityStateType { None = -1, Idle = 0, Run, Skill, Stiff, Dizzy, Dead, Fly, Bounce, Victory };

// Up to kLastEntityAction a number is added to the entity's action base; a greater one is an action id as it stands.
enum EAction : int {
    kActionIdle = 1,
    kActionRun = 2,
    kActionLieDead = 3,
    kActionDie = 4,
    kActionHurt = 5,
    kActionVictory = 6,
    kActionBounce = 7,
    kActionRise = 8,
    kActionFall = 9,
    kActionDizzy = 10,
    kLastEntityAction = 11,
};

// A table's action base, times this, plus an EAction is an action id.
inline constexpr int kActionsPerBase = 100;

inline constexpr int kSideHero = 0;
inline constexpr int kSideEnemy = 1;
inline constexpr int kSideNeutral = 9; // Nobody's AI picks it as a target.
