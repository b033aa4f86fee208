// Conditions on where the owner stands, against its target and the walk area.

#include "data/records/SkillRecords.h"
#include "landbattle/ai/AIUtils.h"
#include "landbattle/ai/RangeBand.h"
#include "landbattle/ai/aibase/ConditionFactoryManager.h"
#include "landbattle/entity/LandEntity.h"

#include <cmath>

namespace {

constexpr float kBandDepth = 35;
// A blow reaches the target's body before it reaches its feet.
constexpr int kBodyAllowance = 80;
constexpr float kBoundaryMargin = 100;

// The 80 units are added after the scaling, so they stay 80 whatever the caster's scale. Both
// skill conditions below take their band from here.
RangeBand reachOf(const CDatasetSkillData* skill, const LandEntity* caster) {
    const float scale = AIUtils::getScale(caster);
    // An empty skill position gives a band from 0 to 0 before scaling, and it gets no body
    // allowance.
    if (!skill) {
        return RangeBand{0, 0, kBandDepth}.scaled(scale);
    }
    RangeBand band = RangeBand{skill->minAttackDistance, skill->maxAttackDistance, kBandDepth}.scaled(scale);
    band.farthest += kBodyAllowance;
    return band;
}

class BandCondition : public AICondition {
public:
    using AICondition::AICondition;

protected:
    // The offset runs from the owner to the target, and the null check comes first because both
    // uses of target() follow it.
    bool isTargetIn(const RangeBand& band) const {
        return target() && band.contains(target()->getPosition() - m_owner->getPosition());
    }
};

class AICdtInSkillRange : public BandCondition {
    using BandCondition::BandCondition;
    bool updateCondition() override { return isTargetIn(m_band); }

    // Worked out once, when the condition is built: a later change of the owner's scale or skills
    // does not reach it. The base class is constructed before this member, so m_first and m_owner
    // are already set.
    const RangeBand m_band = reachOf(AIUtils::getSkillAt(m_first.asInt(), m_owner), m_owner);
};

class AICdtInComboRange : public BandCondition {
    using BandCondition::BandCondition;
    bool updateCondition() override { return isTargetIn(m_band); }

    const RangeBand m_band = reachOf(AIUtils::getNormalAttack(m_owner), m_owner);
};

class AICdtInRangeWithTarget : public BandCondition {
    using BandCondition::BandCondition;
    bool updateCondition() override { return isTargetIn(m_band); }

    // The two parameters are the near and far limits. This band is lengthened rather than scaled,
    // and it gets no body allowance, so the same numbers can give another result here than in a
    // skill's row.
    const RangeBand m_band =
        RangeBand{m_first.asInt(), m_second.asInt(), kBandDepth}.lengthened(AIUtils::getScale(m_owner));
};

class AICdtAvoid : public AICondition {
    using AICondition::AICondition;
    bool updateCondition() override {
        if (!target()) {
            return false;
        }
        const engine::Point offset = target()->getPosition() - m_owner->getPosition();
        // Both axes must be strictly inside. With limits of 100 and 40, an offset of (-99, 39)
        // holds and (100, 0) does not; a limit of 0 never holds.
        return std::abs(offset.x) < m_distanceX && std::abs(offset.y) < m_distanceY;
    }

    const float m_distanceX = m_first.asFloat();
    const float m_distanceY = m_second.asFloat();
};

class AICdtGoBehind : public AICondition {
    using AICondition::AICondition;
    bool updateCondition() override { return target() && against(*target()).hasRoomBehind(m_distance); }

    const float m_distance = m_first.asFloat();
};

class AICdtEnterBoundary : public AICondition {
    using AICondition::AICondition;
    bool updateCondition() override {
        const float x = m_owner->getPositionX();
        // With a walk area from 0 to 1000 this holds below 100 and above 900, but not at exactly
        // 100 or 900. In an area narrower than 200 it holds everywhere.
        return x - kBoundaryMargin < walkArea().minX() || x + kBoundaryMargin > walkArea().maxX();
    }
};

} // namespace

void ConditionFactoryManager::addRangeConditions() {
    add<AICdtInSkillRange>(AIConditionKind::InSkillRange);
    add<AICdtInComboRange>(AIConditionKind::InComboRange);
    add<AICdtInRangeWithTarget>(AIConditionKind::InRangeWithTarget);
    add<AICdtAvoid>(AIConditionKind::Avoid);
    add<AICdtGoBehind>(AIConditionKind::GoBehind);
    add<AICdtEnterBoundary>(AIConditionKind::EnterBoundary);
}
