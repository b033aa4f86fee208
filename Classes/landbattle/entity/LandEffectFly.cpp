/*
 * Moves a projectile along a fixed direction and tests for hits over the stretch since the tick
 * before. The constructor turns the skill's angle into a direction, start() runs the looping
 * animation, and doUpdate() then either adds a step or calls stopFly(). fly() leaves the old
 * position in m_lastPos for findSweptHit(), so hits of a tick have to be tested before the next
 * tick moves it on.
 */
#include "landbattle/entity/LandEffectFly.h"

#include "battle/BattleFrame.h"
#include "battle/action/AnimAction.h"
#include "data/Tables.h"
#include "data/records/AnimationRecords.h"
#include "data/records/SkillRecords.h"
#include "landbattle/entity/LandEntity.h"
#include "util/Assert.h"

#include <algorithm>
#include <cmath>

using engine::Point;

namespace {

// Every client has to fly the same path, so this is not the library's pi.
constexpr double kPi = 3.1415926;

} // namespace

engine::RefPtr<LandEffectFly> LandEffectFly::create(LandEntity* owner, const CDatasetSkillData* skill) {
    if (skill->flyEffectId == 0) {
        return nullptr;
    }
    const auto* row = findRow<CDatasetEffectData>(skill->flyEffectId);
    // An effect id without a table row also ends in null, so callers have to check the result.
    return GAME_ASSERT(row) ? engine::makeRef<LandEffectFly>(owner, *row, *skill) : nullptr;
}

LandEffectFly::LandEffectFly(LandEntity* owner, const CDatasetEffectData& row, const CDatasetSkillData& skill)
    : LandEffect(owner, row), m_flyAction(AnimAction::createLoopCActionByEffectID(row.id)),
      m_flySpeed(static_cast<float>(skill.flySpeed)), m_flyRange(static_cast<float>(skill.flyRange)),
      m_lastPos(owner->getPosition()), m_stopOnHit(skill.flyStopsOnHit != 0) {
    aim(skill.flyAngle, owner->isFlippedX());
    if (m_stopOnHit && skill.flyEndEffectId != 0) {
        m_endAction = AnimAction::createByEffectID(skill.flyEndEffectId);
        m_endAction->setListener(this);
    }
    setPosition(m_lastPos);
}

// Height grows with the sine, and a caster facing left mirrors the x part. For 30 degrees that is
// (0.87, 0.5) with rotation 330 to the right, and (-0.87, 0.5) with rotation 30 to the left.
void LandEffectFly::aim(int degrees, bool left) {
    const double radians = degrees * kPi / 180;
    m_dirX = static_cast<float>(left ? -std::cos(radians) : std::cos(radians));
    m_dirH = static_cast<float>(std::sin(radians));
    setRotation(static_cast<float>(left ? degrees : 360 - degrees));
}

void LandEffectFly::start() {
    m_stopped = false;
    runAction(m_flyAction);
}

void LandEffectFly::stopFly() {
    m_stopped = true;
    stopAction(m_flyAction.get());
    if (m_endAction) {
        runAction(m_endAction);
    } else {
        m_done = true;
    }
}

void LandEffectFly::breakOff() {
    if (m_endAction) {
        m_endAction->breakOff();
    }
}

void LandEffectFly::doUpdate(float dt) {
    LandEffect::doUpdate(dt);
    if (m_stopped) {
        return;
    }
    // Tested before the step, so the last step may pass the range. With a range of 100 and steps
    // of 30 it flies 120 and stops in the tick after.
    if (m_travelled >= m_flyRange) {
        stopFly();
    } else {
        fly(dt);
    }
}

void LandEffectFly::fly(float dt) {
    const float step = dt * m_flySpeed;
    m_travelled += step;
    m_lastPos = getPosition();
    setPositionX(m_lastPos.x + step * m_dirX);
    setHeight(getHeight() + step * m_dirH);
}

bool LandEffectFly::attackCollision(BattleEntity* target, Point& point) {
    if (LandEffect::attackCollision(target, point)) {
        return true;
    }
    const std::optional<Point> hit = findSweptHit(*target);
    // Without a swept hit the point stays as the base test left it.
    point = hit.value_or(point);
    return hit.has_value();
}

std::optional<Point> LandEffectFly::findSweptHit(const BattleEntity& target) const {
    const float x = getPositionX();
    // No sideways movement, as before the first step or in a vertical flight, leaves no stretch to
    // sweep.
    if (x == m_lastPos.x || !zOrderCollision(this, &target)) {
        return std::nullopt;
    }
    // Depth is settled, so the box is put on the target's ground line.
    const float bottom = m_lastPos.y + getHeight() - 1 + (target.getPositionY() - getPositionY());
    const float height = getDisplayFrame()->getAttackBoxes().front().height * getBodyScale();
    // min and abs make the box the same for both directions: flying from 130 to 100 or back gives
    // a left edge of 100 and a width of 30.
    return target.findHitPoint({std::min(x, m_lastPos.x), bottom, std::abs(x - m_lastPos.x), height});
}
