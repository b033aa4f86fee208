/*
 * Checks how a buff or its trigger draws its chance from ids instead of a free random source, and
 * which places an area buff covers. The ids in the cases are chosen so that the resulting seed
 * shows which of them went into it.
 */
#include "battle/rule/BuffRule.h"

#include "data/records/SkillRecords.h"

#include <gtest/gtest.h>

using namespace BuffRule;

namespace {

// Each id has a bit of its own, so a seed can be taken apart: 0x91 is owner 0x10, screen 0x80 and
// trigger id 1. The owner's upper half, 0x7, drops out.
constexpr Occasion kBlow{.ownerId = 0x7'0000'0010, .otherId = 0x20, .castSerial = 0x40, .screenId = 0x80};

TEST(BuffRule, EachTriggerTypeHasItsOwnSeed) {
    CDatasetBuff_triggerData trigger;
    trigger.id = 1;
    trigger.chancePercent = 100;
    for (const auto& [type, seed] : {std::pair{BuffTriggerType::EnterBattle, 0x91u},
                                     {BuffTriggerType::Attack, 0x61u},
                                     {BuffTriggerType::Skill, 0x41u},
                                     {BuffTriggerType::Hit, 0x51u}}) {
        trigger.type = type;
        EXPECT_EQ(rollTrigger(trigger, kBlow), seed);
    }
    trigger.type = BuffTriggerType::Attack;
    // Without any ids nothing is triggered, even at 100 percent.
    EXPECT_EQ(rollTrigger(trigger, {}), std::nullopt);
}

// The ids are combined bit by bit: for Attack 0x120 ^ 0x21 ^ 0x100 = 1. A 9 marks a value that
// must not count for that moment. 11205 leaves 5 of a hundred, so 6 percent passes and 5 fails.
TEST(BuffRule, AChanceMustExceedTheRoll) {
    // Each occasion makes seed 1, whose roll of 11205 needs 6 percent.
    const struct {
        BuffMoment moment;
        std::uint32_t sourceSeed;
        Occasion occasion;
    } cases[] = {
        {BuffMoment::Time, 0x101, kBlow},
        {BuffMoment::Attack, 9, {.ownerId = 9, .otherId = 0x120, .castSerial = 0x21}},
        {BuffMoment::Hit, 9, {.ownerId = 9, .otherId = 0x120, .castSerial = 0x21}},
        {BuffMoment::Death, 9, {.ownerId = 0x140, .castSerial = 9, .screenId = 0x41}},
    };
    for (const auto& c : cases) {
        CDatasetBuff_effectData buff;
        buff.id = 0x100;
        buff.moment = c.moment;
        buff.chancePercent = 6;
        EXPECT_TRUE(rollBuff(buff, c.sourceSeed, c.occasion));
        buff.chancePercent = 5;
        EXPECT_FALSE(rollBuff(buff, c.sourceSeed, c.occasion));
    }
}

// The area is an ellipse, 150 wide to each side and 100 deep. (121, 60) is just outside: 0.651 +
// 0.36 is more than 1.
TEST(BuffRule, AnAreaIsFlattenedInDepth) {
    CDatasetBuff_effectData buff;
    buff.range = 150;
    EXPECT_TRUE(isInRange(buff, {-150, 0}));
    EXPECT_TRUE(isInRange(buff, {0, 100}));
    EXPECT_FALSE(isInRange(buff, {0, -101}));
    EXPECT_FALSE(isInRange(buff, {121, 60}));
}

} // namespace
