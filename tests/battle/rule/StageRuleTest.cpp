/*
 * Checks the pure arithmetic of a stage's rewards: stars from a grade, experience for a win, a
 * sweep or a tower floor, and the share that a potion restores. The VIP row may be null, which
 * means no bonus.
 */
#include "battle/rule/StageRule.h"

#include "data/records/ShopRecords.h"
#include "data/records/WorldRecords.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

TEST(StageRuleTest, StarsChangeAtGradesFourAndSeven) {
    for (const auto& [grade, stars] : {std::pair{0, 1}, {3, 1}, {4, 2}, {6, 2}, {7, 3}, {200, 3}}) {
        EXPECT_EQ(StageRule::starsOf(grade), stars) << "grade " << grade;
    }
}

TEST(StageRuleTest, AWinGoesByStarsAndHundredthsAndASweepByGradeAndNinetyNinths) {
    CDatasetAreaData area;
    area.experience = 350;
    area.kind = AreaKind::Stage;
    CDatasetRechargeData vip;
    vip.experienceBonusPercent = 33;

    // Ten points a star make 350 + 30, and ten a grade, for the sweep, 350 + 70. The VIP's 33
    // percent of 420 is taken as 33/99, exactly 140, hence 560. A guild area gets nothing for its
    // grade.
    EXPECT_EQ(StageRule::passExperience(area, 3), 380);
    EXPECT_EQ(StageRule::vipExperience(300, &vip), 99);
    EXPECT_EQ(StageRule::sweepExperience(area, 7, nullptr), 420);
    EXPECT_EQ(StageRule::sweepExperience(area, 7, &vip), 560);
    area.kind = AreaKind::Guild;
    EXPECT_EQ(StageRule::sweepExperience(area, 7, nullptr), 350);
}

// 1000 with 10 percent gains 10000 / 99 = 101.01, cut to 101, where hundredths would give 100.
TEST(StageRuleTest, ATowerFloorAddsTheVipsNinetyNinthsAndCutsTheFraction) {
    CDatasetRechargeData vip;
    for (const auto& [experience, percent, expected] :
         {std::tuple{1000, 10, 1101}, {200, 10, 220}, {300, 33, 400}, {1000, 0, 1000}, {7, 99, 14}}) {
        vip.experienceBonusPercent = percent;
        EXPECT_EQ(StageRule::towerExperience(experience, &vip), expected) << experience << " with " << percent;
    }
    EXPECT_EQ(StageRule::towerExperience(1000, nullptr), 1000);
}

TEST(StageRuleTest, PotionsRestoreHalfThenTheVipsShareThenAll) {
    CDatasetRechargeData vip;
    vip.extraFreePotions = 2;
    vip.potionHpPercent = 33;
    // The first potion gives half, the two extra ones 33/99, and the fourth the whole. Without a
    // VIP row the second is already whole.
    const float expected[] = {0.5f, 1.0f / 3, 1.0f / 3, 1};
    for (int taken = 0; taken < 4; ++taken) {
        EXPECT_FLOAT_EQ(StageRule::potionShare(taken, &vip).hp, expected[taken]) << taken;
    }
    EXPECT_EQ(StageRule::potionShare(1, nullptr).hp, 1);
}

} // namespace
