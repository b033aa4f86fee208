// States that bring the owner to the distance from which it wants to strike.

#include "data/records/SkillRecords.h"
#include "landbattle/ai/AIUtils.h"
#include "landbattle/ai/RangeBand.h"
#include "landbattle/ai/aibase/StateFactoryManager.h"
#include "landbattle/entity/LandEntity.h"
#include "util/Random.h"

#include <cstdlib>

namespace {

// Runs the approach for its subclasses, which supply only the band to reach. It plans a run, lets
// it go on for a while, then looks again, until the target lies in the band.
class ClosingState : public AIState {
public:
    using AIState::AIState;

private:
    static constexpr float kReplanSeconds = 0.4f;

    virtual RangeBand chooseBand() const = 0;

    // Zero makes the first update plan at once, also when the state is started again.
    void onStart() final { m_untilReplan = 0; }
    void doUpdate(float dt) final {
        const LandEntity* enemy = requireTarget();
        if (!enemy) {
            return;
        }
        // Between plans the owner keeps its course and the band is not tested. After a plan,
        // frames of 0.25 seconds take the timer from 0.4 to 0.15 and then to -0.1, and the third
        // update plans again.
        if (m_untilReplan > 0) {
            m_untilReplan -= dt;
            return;
        }

        // Asked anew at each plan, so a subclass may answer with a different band every time.
        const RangeBand band = chooseBand();
        if (band.contains(enemy->getPosition() - m_owner->getPosition())) {
            m_owner->toIdle();
            return finish();
        }
        run(against(*enemy).intoBand(band, m_owner->getSpeedY() / m_owner->getSpeedX()));
        m_untilReplan = kReplanSeconds;
    }

    float m_untilReplan = 0;
};

class AIStateAttack : public ClosingState {
public:
    using ClosingState::ClosingState;

protected:
    // Not const, because AIStateComboAttack replaces it in its constructor.
    const CDatasetSkillData* m_skill = AIUtils::getSkillAt(m_first.asInt(), m_owner);

private:
    // Stricter than AICdtInSkillRange, which tests the same skill with a depth of 35 and a body
    // allowance at the far end.
    static constexpr float kDepth = 15;

    bool isValid() const override { return m_skill != nullptr; }
    RangeBand chooseBand() const override {
        const RangeBand reach{m_skill->minAttackDistance, m_skill->maxAttackDistance, kDepth};
        return reach.scaled(AIUtils::getScale(m_owner));
    }
};

class AIStateComboAttack : public AIStateAttack {
public:
    AIStateComboAttack(LandEntity* owner, const CDatasetAi_state_nodeData& row, ControllerEntityAI* controller)
        : AIStateAttack(owner, row, controller) {
        // An owner with a career uses its normal attack, even if that turns out null, which makes
        // the state invalid. Any other owner keeps the skill at the position in the first
        // parameter.
        if (AIUtils::getCareerRow(owner)) {
            m_skill = AIUtils::getNormalAttack(owner);
        }
    }
};

// Stops anywhere in the far half of its band, so that a group spreads out.
class AIStateMoveIntoRange : public ClosingState {
    static constexpr float kDepth = 35;

    using ClosingState::ClosingState;
    // Keeps the near edge and draws the far edge from the far half. For 100 to 300 the middle is
    // 200 and there are 101 choices, so the far edge falls between 200 and 300.
    RangeBand chooseBand() const override {
        RangeBand band = m_band;
        const int middle = band.nearest + (band.farthest - band.nearest) / 2;
        // Parameters in the wrong order can bring the choices to 0: 102 and 100 give a middle of
        // 101 and |100 - 101 + 1| = 0. The draw is then skipped and the band stays as it was.
        if (const int choices = std::abs(band.farthest - middle + 1); choices != 0) {
            band.farthest = middle + randomBelow(choices);
        }
        return band;
    }

    const RangeBand m_band =
        RangeBand{m_first.asInt(), m_second.asInt(), kDepth}.lengthened(AIUtils::getScale(m_owner));
};

} // namespace

void StateFactoryManager::addClosingStates() {
    add<AIStateAttack>(AIStateKind::Attack);
    add<AIStateComboAttack>(AIStateKind::ComboAttack);
    add<AIStateMoveIntoRange>(AIStateKind::MoveIntoRange);
}
