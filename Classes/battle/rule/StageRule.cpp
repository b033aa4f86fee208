/*
 * Works out what a stage grants and charges: stars, experience, sweep prices, props and potion
 * shares. Pass and sweep experience go through one raising formula, and a sweep's VIP share is
 * then taken from the raised figure. The results depend on the arguments and constants alone.
 */
#include "battle/rule/StageRule.h"

#include "data/records/MonsterRecords.h"
#include "data/records/ShopRecords.h"
#include "data/records/WorldRecords.h"

#include <algorithm>

namespace StageRule {
namespace {

constexpr int kTwoStarGrade = 4;
constexpr int kThreeStarGrade = 7;
constexpr float kStepsToDouble = 35;
constexpr int kPercent = 100;
// The tables' percentages for potions and sweeps are parts of 99.
constexpr int kWhole = 99;
constexpr PotionShare kHalf{0.5f, 0.5f};
constexpr PotionShare kFull{1, 1};

// Single precision on purpose: in double, 350 with three steps comes out just below 380.
int raised(int experience, int steps) {
    return static_cast<int>(static_cast<float>(experience) * (1 + static_cast<float>(steps) / kStepsToDouble));
}

} // namespace

int starsOf(int grade) {
    return 1 + (grade >= kTwoStarGrade ? 1 : 0) + (grade >= kThreeStarGrade ? 1 : 0);
}

int passExperience(const CDatasetAreaData& area, int stars) {
    return raised(area.experience, stars);
}

int vipExperience(int experience, const CDatasetRechargeData* vip) {
    // Multiplying first keeps the fraction: 150 at 10 percent gives 15, while dividing first would
    // give 10.
    return vip ? experience * vip->experienceBonusPercent / kPercent : 0;
}

int towerExperience(int experience, const CDatasetRechargeData* vip) {
    if (!vip) {
        return experience;
    }
    // A bonus of 99 makes the share exactly 1 and doubles the experience.
    const float share = static_cast<float>(vip->experienceBonusPercent) / static_cast<float>(kWhole);
    return static_cast<int>(static_cast<float>(experience) * (1 + share));
}

int sweepExperience(const CDatasetAreaData& area, int bestGrade, const CDatasetRechargeData* vip) {
    // The best grade counts only for areas of kind `Stage`. There 350 at grade 7 becomes 420, and
    // a bonus of 33 adds 420 * 33 / 99 = 140.
    const int base = raised(area.experience, area.kind == AreaKind::Stage ? bestGrade : 0);
    return base + (vip ? base * vip->experienceBonusPercent / kWhole : 0);
}

int sweepPrice(int times, int freeSweeps) {
    // Unused free sweeps must not turn the price negative.
    return std::max(0, times - freeSweeps) * kDiamondsPerSweep;
}

std::vector<PropStack> propsOf(const CDatasetDrop_rateData& drop) {
    std::vector<PropStack> props;
    for (const int id : drop.equipIds) {
        props.push_back({kPropsEquip, id, 1});
    }
    for (const ItemStack& item : drop.items) {
        props.push_back({kPropsItem, item.id, item.count});
    }
    for (const SundryStack& sundry : drop.sundries) {
        props.push_back({kPropsSundry, sundry.id, sundry.count});
    }
    // Entries with type id 0 drop out; the rest keep their order.
    std::erase_if(props, [](const PropStack& prop) { return prop.typeId == 0; });
    return props;
}

int freePotions(const CDatasetRechargeData* vip) {
    return 1 + (vip ? vip->extraFreePotions : 0);
}

PotionShare potionShare(int taken, const CDatasetRechargeData* vip) {
    // The first potion restores half, whatever the VIP row says. With two extra free potions, the
    // second and third use the row's percentages and later ones restore everything.
    if (taken == 0) {
        return kHalf;
    }
    if (!vip || taken >= freePotions(vip)) {
        return kFull;
    }
    return {static_cast<float>(vip->potionHpPercent) / kWhole, static_cast<float>(vip->potionMpPercent) / kWhole};
}

} // namespace StageRule
