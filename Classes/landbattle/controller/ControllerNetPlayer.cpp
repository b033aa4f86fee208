#include "landbattle/controller/ControllerNetPlayer.h"

#include "landbattle/ai/AIUtils.h"
#include "landbattle/buffer/BufferState.h"
#include "landbattle/entity/LandEntity.h"
#include "logic/logicMap/LogicMask.h"
#include "util/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace {

// Within this many points of the reported place the entity runs the leg's own way; farther off it heads for the place.
constexpr float kKeepUpDistance = 100;
// A first report later than this after an entry is an ordinary one: the entity has been seen where it stood.
constexpr float kEntrySettleSeconds = 1;
// Farther than this from where the reports stopped it, a standing entity has been pushed off here, and goes back.
constexpr float kRestSlack = 10;

} // namespace

void ControllerNetPlayer::enter(engine::Point start, engine::Point direction) {
    getEntity()->setPosition(start);
    follow(start, direction);
    m_sinceEntry = 0;
    m_placed = false;
}

void ControllerNetPlayer::follow(engine::Point start, engine::Point direction) {
    if (!m_placed && m_sinceEntry < kEntrySettleSeconds)
        getEntity()->setPosition(start);
    m_placed = true;
    const bool moving = direction != engine::Point();
    const bool wasRunning = m_leg && m_leg->moving && getStateType() == EntityStateType::Run;
    m_leg = Leg{.place = start, .direction = direction, .moving = moving, .endsWalk = !moving && wasRunning};
    if (direction.x != 0) {
        m_walkedRight = direction.x > 0;
        m_facesRight = m_walkedRight;
    }
    if (moving) {
        m_castSinceWalk = false;
        m_rest.reset();
    } else {
        // A stop tells which way the entity stands by the sign of its zero.
        m_facesRight = !std::signbit(direction.x);
        m_rest = start;
    }
}

void ControllerNetPlayer::castFacing(bool faceRight) {
    m_facesRight = faceRight;
    m_castSinceWalk = true;
}

void ControllerNetPlayer::setOffWhereStopped() {
    LandEntity& entity = *getEntity();
    if (m_rest && (*m_rest - entity.getPosition()).length() <= kKeepUpDistance)
        entity.setPosition(*m_rest);
}

std::optional<engine::Point> ControllerNetPlayer::reportedPlace() const {
    return m_leg ? std::optional(m_leg->place) : m_rest;
}

bool ControllerNetPlayer::standsAsReported(float reach) const {
    return !m_leg || (m_leg->place - getEntity()->getPosition()).length() <= reach;
}

// Along the leg, and no farther than the ground reaches: there the driving client's entity stops too.
void ControllerNetPlayer::advance(Leg& leg, engine::Point velocity, float dt) const {
    if (!leg.moving)
        return;
    engine::Point next = leg.place + velocity * dt;
    if (const engine::Rect& ground = LogicMask::getSingleton()->getWalkRect(); ground.width > 0)
        LogicMask::getSingleton()->correctByGround(next);
    leg.moving = next != leg.place;
    leg.place = next;
}

// A lag, from a stiffness or a late report, is made up at up to twice the entity's speed.
void ControllerNetPlayer::catchUp(engine::Point gap, float reach) const {
    const float distance = gap.length();
    if (distance <= 0)
        return;
    LandEntity& entity = *getEntity();
    entity.setPosition(entity.getPosition() + gap * (std::min(distance, reach) / distance));
}

bool ControllerNetPlayer::overshot(engine::Point gap) const {
    return m_leg->endsWalk && m_walkedRight && gap.x != 0 && (gap.x < 0) == *m_walkedRight &&
           gap.length() <= kKeepUpDistance;
}

// Where the reports stopped it, facing the way that they or its last cast had it face.
void ControllerNetPlayer::stand() {
    m_leg.reset();
    if (m_facesRight)
        setDirection(*m_facesRight);
    idle();
}

void ControllerNetPlayer::update(float dt) {
    ControllerEntity::update(dt);
    m_sinceEntry += dt;
    LandEntity& entity = *getEntity();
    // A blow struck here pushed it after its last stop, where its own window has it still.
    if (!m_leg && m_rest && (*m_rest - entity.getPosition()).length() > kRestSlack)
        m_leg = Leg{.place = *m_rest, .pushedOff = true};
    if (!m_leg)
        return;
    const engine::Point speed(entity.getSpeedX(), entity.getSpeedY());
    const float factor = entity.getBufferState().getSpeedFactor();
    advance(*m_leg, engine::Point(m_leg->direction.x * speed.x, m_leg->direction.y * speed.y) * factor, dt);

    const EntityStateType state = getStateType();
    if (state != EntityStateType::Idle && state != EntityStateType::Run)
        return;
    const engine::Point gap = m_leg->place - entity.getPosition();
    // A cast's step and a push are made up standing too: its own window shows it striking, not walking about.
    const bool madeUpStanding = m_castSinceWalk || m_leg->pushedOff;
    if (!m_leg->moving && (overshot(gap) || (madeUpStanding && gap.length() <= kKeepUpDistance))) {
        // It steps back standing, still facing the way that it walked or struck, as its own window shows it.
        idle();
        catchUp(gap, speed.x * factor * dt);
        if (gap.length() <= speed.x * factor * dt)
            stand();
        return;
    }
    engine::Point heading = m_leg->direction;
    if (!m_leg->moving || gap.length() > kKeepUpDistance) {
        if (!MathUtil::computeDirection(entity.getPosition(), m_leg->place, heading, speed)) {
            stand();
            return;
        }
        AIUtils::correctDir(heading, entity.getPosition(), speed.x, speed.y);
    }
    run(heading.x, heading.y);
    if (m_leg->moving)
        catchUp(gap, speed.x * factor * dt);
}
