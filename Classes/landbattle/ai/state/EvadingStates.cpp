// States that take the owner out of its target's way.

#include "landbattle/ai/AIUtils.h"
#include "landbattle/ai/aibase/StateFactoryManager.h"
#include "landbattle/entity/LandEntity.h"
#include "util/Random.h"

#include <algorithm>
#include <cmath>

using engine::Point;

namespace {

// Steps out of the target's line.
class AIStateAvoid : public AIState {
    static constexpr float kSeconds = 2.5f;
    static constexpr float kShareOfWalkDepth = 0.4f;

    using AIState::AIState;
    void onStart() override { m_duration = kSeconds; }
    void doUpdate(float /*dt*/) override {
        const LandEntity* enemy = requireTarget();
        if (!enemy) {
            return;
        }
        // In a walk area 300 high the owner wants 120 between itself and the target on the y axis.
        const float safeDepth = kShareOfWalkDepth * walkArea().height;
        if (std::abs(enemy->getPositionY() - m_owner->getPositionY()) >= safeDepth) {
            // Being far enough away makes the owner stand but does not finish the state, so it
            // runs again if the target closes in before the time is up.
            m_owner->toIdle();
        } else {
            m_owner->toRun(0, against(*enemy).awayY(safeDepth));
        }
    }
};

// Runs through the target until it is that far past.
class AIStateGoBehind : public AIState {
    static constexpr float kOverrun = 150;
    static constexpr int kOverrunHundredths = 130;

    using AIState::AIState;
    void onStart() override {
        const LandEntity* enemy = requireTarget();
        if (!enemy) {
            return;
        }
        // Without room the duration drops to 0 and the run is never started, so m_heading is not
        // set for this attempt.
        if (!against(*enemy).hasRoomBehind(m_distance)) {
            m_duration = 0;
            return;
        }
        // Fixed for the whole run, so that the owner keeps going the same way after it has passed
        // the target. At equal x it runs left.
        m_heading = m_owner->getPositionX() >= enemy->getPositionX() ? -1 : 1;
        const float overrun = kOverrun + static_cast<float>(randomBelow(kOverrunHundredths)) * 0.01f;
        // Time to reach the target's present x and go on past it. At a distance of 300, an overrun
        // of 150 and a speed of 150 this is 3 seconds.
        m_duration = (AIUtils::distanceX(m_owner, enemy) + overrun) / m_owner->getSpeedX();
        run({m_heading, 0});
    }
    void doUpdate(float /*dt*/) override {
        const LandEntity* enemy = requireTarget();
        // The heading turns the difference into the distance past the target, negative before the
        // owner gets there. Running left, an owner at 200 and a target at 320 give -120 * -1 =
        // 120.
        if (enemy && (m_owner->getPositionX() - enemy->getPositionX()) * m_heading >= m_distance) {
            finish();
        }
    }

    const float m_distance = m_first.asFloat();
    float m_heading = 0;
};

class AIStateWithdraw : public AIState {
    using AIState::AIState;
    void onStart() override {
        // The slower axis decides. A distance of (300, 60) at speeds of 150 and 60 takes 2 seconds
        // and 1 second, so the duration is 2.
        m_duration = std::max(m_distance.x / m_owner->getSpeedX(), m_distance.y / m_owner->getSpeedY());
        // Taken before the run starts, since doUpdate measures the way covered from here and not
        // from the target.
        m_origin = m_owner->getPosition();
        if (const LandEntity* enemy = requireTarget()) {
            run(against(*enemy).retreat(m_distance));
        }
    }
    void doUpdate(float /*dt*/) override {
        const Point moved = m_owner->getPosition() - m_origin;
        // Both axes must be covered, and an axis with a distance of 0 is covered from the start.
        // Leaving the walk area ends the retreat early.
        const bool farEnough = std::abs(moved.x) >= m_distance.x && std::abs(moved.y) >= m_distance.y;
        if (farEnough || !walkArea().contains(m_owner->getPosition())) {
            finish();
        }
    }

    const Point m_distance{m_first.asFloat(), m_second.asFloat()};
    Point m_origin;
};

} // namespace

void StateFactoryManager::addEvadingStates() {
    add<AIStateAvoid>(AIStateKind::Avoid);
    add<AIStateGoBehind>(AIStateKind::GoBehind);
    add<AIStateWithdraw>(AIStateKind::Withdraw);
}
