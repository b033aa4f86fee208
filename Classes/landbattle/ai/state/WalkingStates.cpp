// States that walk to a point, or along several.

#include "landbattle/ai/ControllerEntityAI.h"
#include "landbattle/ai/aibase/StateFactoryManager.h"
#include "landbattle/entity/LandHero.h"
#include "landbattle/entity/LandItem.h"
#include "landbattle/entity/LandTransmit.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicMap/LogicData.h"
#include "logic/logicMap/LogicMap.h"
#include "util/MathUtil.h"
#include "util/Random.h"

#include <cmath>
#include <deque>

using engine::Point;

namespace {

// Steers by axis rather than straight at the goal: an axis already within its tolerance drops out,
// and the owner goes on along the other. Subclasses call walkTo on each update, so the goal may
// move.
class WalkingState : public AIState {
public:
    using AIState::AIState;

protected:
    // True, and the owner stands, once it is within the tolerance on both axes.
    bool walkTo(Point goal, Point tolerance) const {
        const Point offset = goal - m_owner->getPosition();
        const Point direction(stepToward(offset.x, tolerance.x), stepToward(offset.y, tolerance.y));
        // An exact comparison works here, since stepToward returns nothing but -1, 0 or 1.
        if (direction == Point()) {
            m_owner->toIdle();
            return true;
        }
        // With both axes in play the vector is (±1, ±1), about 1.41 long, so it is multiplied by
        // kDiagonal; a step along one axis already has length 1.
        run(direction.x != 0 && direction.y != 0 ? direction * kDiagonal : direction);
        return false;
    }

private:
    static float stepToward(float offset, float tolerance) {
        // An offset equal to the tolerance counts as arrived. With a tolerance of 150, an offset
        // of -180 gives -1 and one of 120 gives 0.
        return std::abs(offset) > tolerance ? std::copysign(1.0f, offset) : 0;
    }
};

class AIStateFollow : public WalkingState {
    static constexpr Point kTolerance{150, 40};
    // Almost seven days, so in practice following the hero has no time limit, while following the
    // target lasts 3 seconds.
    static constexpr float kHeroSeconds = 600000;
    static constexpr float kTargetSeconds = 3;

    using WalkingState::WalkingState;
    void onStart() override {
        // Any parameter text other than "1" or "2" finishes the state at once.
        if (m_followsHero || m_followsTarget) {
            m_duration = m_followsHero ? kHeroSeconds : kTargetSeconds;
        } else {
            finish();
        }
    }
    void doUpdate(float /*dt*/) override {
        // The leader is looked up at each update, as it can vanish or change. Reaching it does not
        // finish the state: the result of walkTo is ignored, and the owner sets off again when the
        // leader moves out of the tolerance.
        if (const LandEntity* leader = m_followsHero ? LogicHeroData::hero() : target()) {
            walkTo(leader->getPosition(), kTolerance);
        } else {
            finish();
        }
    }

    const bool m_followsHero = m_first.text == "1";
    const bool m_followsTarget = m_first.text == "2";
};

class AIStateAssist : public WalkingState {
    static constexpr Point kTolerance{20, 40};

    using WalkingState::WalkingState;
    void onStart() override {
        if (!m_controller->getCallhelpTarget()) {
            finish();
        }
    }
    void doUpdate(float /*dt*/) override {
        // Asked again at each update because the caller may be gone since onStart.
        const LandEntity* caller = m_controller->getCallhelpTarget();
        if (!caller) {
            return finish();
        }
        // A new height is drawn at each update, so the owner closes in on the caller's x while its
        // vertical course can change from one update to the next.
        const int y = randomBetween(static_cast<int>(walkArea().minY()), static_cast<int>(walkArea().maxY()));
        walkTo({caller->getPositionX(), static_cast<float>(y)}, kTolerance);
    }
};

class AIStateMoveInDir : public WalkingState {
    static constexpr Point kTolerance{50, 20};

    using WalkingState::WalkingState;
    // The goal is fixed at the start. A flipped owner gets the offset negated on both axes: (200,
    // 30) becomes (-200, -30).
    void onStart() override { m_destination = m_owner->getPosition() + (m_owner->isFlippedX() ? -m_offset : m_offset); }
    void doUpdate(float /*dt*/) override {
        if (walkTo(m_destination, kTolerance)) {
            finish();
        }
    }

    const Point m_offset{static_cast<float>(m_first.asInt()), static_cast<float>(m_second.asInt())};
    Point m_destination;
};

// An errand of the hero's, along points that are fixed when it starts.
class RouteState : public WalkingState {
public:
    using WalkingState::WalkingState;

private:
    static constexpr float kSeconds = 10;

    virtual std::deque<Point> planRoute() const = 0;
    virtual Point getTolerance() const = 0;

    // Final, so every route is for the hero alone.
    bool isValid() const final { return m_owner->isHero(); }
    void onStart() final {
        m_duration = kSeconds;
        m_route = planRoute();
        // Needed before the first update: an empty plan must finish here, because doUpdate calls
        // front(), which is undefined on an empty deque.
        finishAtEndOfRoute();
    }
    void doUpdate(float /*dt*/) final {
        // Arriving makes the owner stand for a moment; the next update walks to the following
        // point. After each pop the route is tested again, for the same reason as at the start.
        if (walkTo(m_route.front(), getTolerance())) {
            m_route.pop_front();
            finishAtEndOfRoute();
        }
    }
    void finishAtEndOfRoute() {
        if (m_route.empty()) {
            finish();
        }
    }

    std::deque<Point> m_route;
};

class AIStatePickupItems : public RouteState {
    static constexpr Point kFromItem{0, 20};

    using RouteState::RouteState;
    Point getTolerance() const override { return {20, 20}; }
    std::deque<Point> planRoute() const override {
        std::deque<Point> route;
        // Copies positions, in the container's order and not by distance. Items that appear later
        // are not visited, and a point stays on the route even if its item is gone by then.
        for (const LandItem* item : LogicEntityMgr::getSingleton()->items) {
            if (item->isOfKind(m_kind)) {
                route.push_back(item->getPosition() + kFromItem);
            }
        }
        return route;
    }

    const int m_kind = m_first.asInt();
};

// Takes a run-up, since a portal lets nobody through who has not been outside it.
class AIStateToTransmit : public RouteState {
    // For a portal at (500, 100) the route is (300, 130) and then (600, 130). With a tolerance of
    // 100 in x, the first point is reached between 200 and 400 and the second between 500 and 700,
    // so the walk leads from outside into the portal.
    static constexpr Point kBeforePortal{-200, 30};
    static constexpr Point kPastPortal{100, 30};

    using RouteState::RouteState;
    Point getTolerance() const override { return {100, 20}; }
    std::deque<Point> planRoute() const override {
        const auto portals = LogicData::getSingleton()->portals.Query(LogicMap::getSingleton()->getScreenId());
        // A screen without portals gives an empty route, which finishes the state at once. With
        // several, only the first is used.
        if (portals.empty()) {
            return {};
        }
        const Point portal = LandTransmit::placeInFight(*portals.front());
        return {portal + kBeforePortal, portal + kPastPortal};
    }
};

// To one side and then to the other; each patrol starts on the side where the last one ended.
class AIStatePatrol : public AIState {
    static constexpr float kFirstLegSeconds = 2;

    using AIState::AIState;
    void onStart() override {
        // Both goals are set from the starting position before the leg is turned round for the
        // next start. From 500 with a leg of 100 the goals are 600 and then 400, and the next
        // patrol begins with a leg of -100.
        m_firstGoal = m_owner->getPosition() + m_leg;
        m_secondGoal = m_owner->getPosition() - m_leg;
        m_leg = -m_leg;
    }
    void doUpdate(float /*dt*/) override {
        // The clock decides, not arrival: after 2 seconds the owner turns to the second goal even
        // if it has not reached the first. If it gets there early, it stands and waits.
        const Point goal = m_elapsed < kFirstLegSeconds ? m_firstGoal : m_secondGoal;
        const Point speed(m_owner->getSpeedX(), m_owner->getSpeedY());
        if (Point direction; MathUtil::computeDirection(m_owner->getPosition(), goal, direction, speed)) {
            run(direction);
        } else {
            m_owner->toIdle();
        }
    }

    // The first side is drawn once, when the state is built; from then on onStart alternates it.
    // The leg must therefore survive from one start to the next.
    Point m_leg{randomBelow(2) == 0 ? m_first.asFloat() : -m_first.asFloat(), 0};
    Point m_firstGoal;
    Point m_secondGoal;
};

} // namespace

// The classes above are in an unnamed namespace, so other files can reach them only through the
// kinds registered here.
void StateFactoryManager::addWalkingStates() {
    add<AIStateFollow>(AIStateKind::Follow);
    add<AIStateAssist>(AIStateKind::Assist);
    add<AIStateMoveInDir>(AIStateKind::MoveInDir);
    add<AIStatePickupItems>(AIStateKind::PickupItems);
    add<AIStateToTransmit>(AIStateKind::ToTransmit);
    add<AIStatePatrol>(AIStateKind::Patrol);
}
