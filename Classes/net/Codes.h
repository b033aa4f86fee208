// The enumerations that the messages of several modules, and the game at large, share with the server.
#pragma once

#include <cstdint>

// The `result` of a reply that succeeded.
inline constexpr int kResultOk = 0;

enum EDT_CAREER : std::uint8_t { kCareerNone = 0, kCareerFirst = 1, kCareerSecond = 2, kCareerThird = 5 };

inline constexpr EDT_CAREER kPlayableCareers[] = {kCareerFirst, kCareerSecond, kCareerThird};

// The three kinds of thing that a bag holds.
enum E_PROPS_TYPE : std::uint8_t { kPropsNone = 0, kPropsEquip = 1, kPropsItem = 2, kPropsSundry = 3 };

enum SKILL_POSITION : std::uint8_t {
    kSkillSlotNone = 0,
    kSkillSlot1 = 1,
    kSkillSlot2 = 2,
    kSkillSlot3 = 3,
    kSkillSlot4 = 4,
    kSkillSlotAttack = 5,
};

enum MAP_OBJECT_TYPE_ENUM : std::uint16_t {
    kObjectPlain = 1,
    kObjectPlayer = 2,
    kObjectMonster = 8,
    kObjectSpiritDrop = 32,
    kObjectItemDrop = 64,
    kObjectEquipDrop = 128,
    kObjectSundryDrop = 256,
    kObjectGoldDrop = 512,
    kObjectFriendlyMonster = 1024,
    kObjectTrap = 2048,
    kObjectBreakable = 4096,
    kObjectArenaDummy = 8192,
    kObjectExpeditionDummy = 16384,
};

enum class WireFacing : std::int8_t { Left = -1, Right = 1 };

// A player's attributes. Times are server seconds. Monsters and dummies share only the ids up to kAttrCritical.
enum EDT_ATTRIBUTE : std::uint8_t {
    kAttrNone = 0,
    kAttrHp = 1,
    kAttrMaxHp = 2,
    kAttrMp = 3,
    kAttrMaxMp = 4,
    kAttrCritical = 5,
    kAttrAttack = 6,
    kAttrDefence = 7,
    kAttrHit = 8,
    kAttrDodge = 9,
    kAttrMpRecovery = 10,
    kAttrLevel = 12,
    kAttrGold = 13,
    kAttrDiamonds = 14,
    kAttrStamina = 17,
    kAttrStaminaMax = 18,
    kAttrEquipBagSize = 19,
    kAttrItemBagSize = 20,
    kAttrSundryBagSize = 21,
    kAttrExperience = 22,
    kAttrScreenId = 25,
    kAttrAuctionSlots = 27,
    kAttrRechargeTotal = 28,
    kAttrVipPackLevel = 29,
    kAttrVipLevel = 30,
    kAttrTitle = 31,
    kAttrArenaPlace = 32,
    kAttrArenaLevel = 33,
    kAttrArenaPoints = 34,
    kAttrArenaChallengesLeft = 35,
    kAttrGiftGold = 46,
    kAttrStaminaTime = 48,
    kAttrFirstRechargeGift = 49,
    kAttrAppraiseFlags = 50,
    kAttrSignInDays = 51,
    kAttrLastSignInTime = 52,
    kAttrMonthCardEnd = 54,
    kAttrLastMonthCardGift = 55,
    kAttrArenaPlaceReward = 56,
    kAttrTempVipLevel = 57,
    kAttrTempVipEnd = 58,
};

// A monster's or a dummy's attributes have a player's ids up to kAttrCritical; these are their own.
enum OpponentAttribute : std::uint8_t {
    kOpponentAttack = 7,
    kOpponentDefence = 9,
    kOpponentHit = 11,
    kOpponentDodge = 13,
    kOpponentMpRecovery = 15,
    kMonsterLevel = 17,
    kDummyLevel = 18,
};

// The bits of kAttrAppraiseFlags.
enum AppraiseFlag : std::uint8_t {
    kAppraiseRated = 1,
    kAppraiseRatingRewardTaken = 2,
    kAppraiseShared = 4,
    kAppraiseSharingRewardTaken = 8,
};
