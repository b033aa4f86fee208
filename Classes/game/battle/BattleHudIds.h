// What the battle HUD and its panes share: above all the view ids of their layout.
#pragma once

#include <algorithm>

namespace BattleHud {

// The panes find their views by these numbers, so a value can change only together with the
// layout. The enum is unscoped and the panes import the namespace whole, so a constant of the same
// name in a pane's own unnamed namespace would make its use ambiguous.
enum ViewId {
    kJoystick = 1,
    kSettings = 6,
    kLeave = 7,
    kSpareButton = 8,
    kPauseAndLeave = 9,
    kAttack = 10,
    kSkill1 = 11,
    kSkill2 = 12,
    kSkill3 = 13,
    kSkill4 = 14,
    kPotion = 30,
    kPotionCount = 31,
    kPotionPrice = 32,
    kPotionPriceIcon = 33,
    kPotionFreeMark = 34,
    kPotionFrame = 39,
    kComboBackground = 40,
    kComboSmall = 41,
    kComboLarge = 42,
    kComboWord = 43,
    kTeamTip = 50,
    kFace = 100,
    kHpBar = 101,
    kMpBar = 102,
    kLevel = 103,
    kBossBar = 106,
    kBossPanel = 107,
    kBossFace = 108,
    kBossBarCount = 109,
    kChatTicker = 200,
    kLowHealth = 201,
    kExperienceRing = 204,
    kCover = 301,
    kBossWarning = 400,
    kHeroBuffs = 700,
    kBossBuffs = 720,
    kFirstTask = 1000,
    kSecondTask = 2000,
    kTimeLeft = 3001,
    kTimeAdded = 3002,
    kTowerBanner = 3011,
    kTowerFloor = 3012,
    kSkill1Highlight = 3411,
    kSkill2Highlight = 3412,
    kSkill3Highlight = 3413,
    kHintFrame = 3421,
    kHintArrow = 3422,
    kName = 5000,
    kFirstTeammate = 5001,
    kSecondTeammate = 6001,
    kJoystickCover = 100001,
    kSkillsCover = 100002,
    kAutoFightBand = 100003,
    kAutoFight = 100004,
    kAutoFightHint = 100005,
    kAutoFightLabel = 100006,
    kAutoFightBlinker = 100007,
    kAutoAttackOn = 200000,
    kAutoAttackOff = 200001,
};

// For a bar: from 0 to 100.
constexpr float percentOf(int value, int maximum) {
    // The value is capped before the division: 30 of 120 gives 25, and 150 of 100 gives 100. A
    // maximum of 0 or less gives 0 instead of dividing. Just the upper end is capped, so the value
    // itself must not be negative.
    return maximum > 0 ? static_cast<float>(std::min(value, maximum)) * 100 / static_cast<float>(maximum) : 0;
}

} // namespace BattleHud
