// What a stage gives and what its potions cost. The client shows these figures and the server grants them.
#pragma once

#include <vector>

struct CDatasetAreaData;
struct CDatasetDrop_rateData;
struct CDatasetRechargeData;
struct PropStack;

// Wherever a VIP row is taken, null stands for none.
namespace StageRule {

// An area id is its base id times this, plus a difficulty digit.
inline constexpr int kDifficulties = 10;
inline constexpr int kDiamondsPerSweep = 10;

struct PotionShare {
    float hp;
    float mp;
};

// 1 to 3.
int starsOf(int grade);

int passExperience(const CDatasetAreaData& area, int stars);
// The battle settlement's VIP share, in hundredths.
int vipExperience(int experience, const CDatasetRechargeData* vip);
// A cleared tower floor's, with the VIP's share in ninety-ninths.
int towerExperience(int experience, const CDatasetRechargeData* vip);
// With the VIP's share, and without what the sweep's drop adds.
int sweepExperience(const CDatasetAreaData& area, int bestGrade, const CDatasetRechargeData* vip);
int sweepPrice(int times, int freeSweeps);
// Its equipment, then its items, then its sundries.
std::vector<PropStack> propsOf(const CDatasetDrop_rateData& drop);

int freePotions(const CDatasetRechargeData* vip);
// The part of the hero's maximum that a stage's potion restores, by how many were taken before it.
PotionShare potionShare(int taken, const CDatasetRechargeData* vip);

} // namespace StageRule
