#include "landbattle/controller/ControllerNetPlayer.h"

#include "battle/BattleUpdater.h"
#include "engine/action/ActionManager.h"
#include "landbattle/ai/AIUtils.h"
#include "landbattle/buffer/BufferState.h"
#include "landbattle/entity/LandEntity.h"
#include "logic/logicMap/LogicMask.h"
#include "net/Codes.h"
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
// A replayed cast that is brought on to where its own window has it stops within this many points of the place, and
// after this many seconds of the cast: the lag of a report, not a cast that took another way.
constexpr float kCastCatchUpSlack = 5;
constexpr float kCastCatchUpSeconds = 0.3f;
// A stop that came this shortly before a blow staggered the entity here tells where that blow found it in its own
// window, which told it at once: the two messages may come in either order.
constexpr float kReelStopSeconds = 0.1f;
// A reeling entity is brought to where its own window has it in this long.
constexpr float kReelShiftSeconds = 0.05f;
// A replay that set off late plays this many seconds of its cast more in each second until it has made that up: a
// lateness of a quarter second is made up in four frames.
constexpr float kLatenessRate = 3;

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
    m_heldAfterCast = 0;
    const bool moving = direction != engine::Point();
    const bool wasRunning = m_leg && m_leg->moving && getStateType() == EntityStateType::Run;
    m_leg = Leg{.place = start, .direction = direction, .moving = moving, .endsWalk = !moving && wasRunning};
    m_struckThere = false;
    if (getStateType() == EntityStateType::Skill)
        m_castCatchUp = CastCatchUp{.place = start, .nearest = (start - getEntity()->getPosition()).length()};
    if (direction.x != 0) {
        m_walkedRight = direction.x > 0;
        m_facesRight = m_walkedRight;
    }
    if (moving) {
        m_afterBlow = false;
        m_castSinceWalk = false;
        m_rest.reset();
        m_lastStop.reset();
    } else {
        // A stop tells which way the entity stands by the sign of its zero.
        m_facesRight = !std::signbit(direction.x);
        m_rest = start;
        m_lastStop = start;
        m_sinceStop = 0;
        const bool hero = getEntity()->getObjectType() == kObjectPlayer;
        // Where a push that a blow made ended: made up standing, as her own window shows her standing.
        m_leg->pushedOff = hero && m_afterBlow;
        if (isDead()) {
            fallWhereStopped(start);
        } else if (m_reel && !hero) {
            m_reel->shift = start - m_reel->start;
        } else if (m_reel && isReeling() && m_sinceReel <= kReelStopSeconds) {
            // Where the blow found her there; a stop later in the reel is where her push ended, which she walks to
            // once she stands.
            m_reel->shift = start - m_reel->start;
            m_struckThere = true;
            turnWithBlow();
        }
    }
}

bool ControllerNetPlayer::isReeling() const {
    const EntityStateType state = getStateType();
    return state == EntityStateType::Stiff || state == EntityStateType::Dizzy || state == EntityStateType::Fly ||
           state == EntityStateType::Bounce;
}

void ControllerNetPlayer::turnWithBlow() {
    LandEntity& entity = *getEntity();
    if (!m_facesRight || !entity.canTurn() || entity.isFlippedX() != *m_facesRight)
        return;
    entity.setDir(!*m_facesRight);
    entity.reverseForceX();
}

// Its own window tells where a monster dies, and where a blow found it as it died: it falls there, from where it lies
// here now, as its push and fall play on in both.
void ControllerNetPlayer::fallWhereStopped(engine::Point place) {
    const LandEntity& entity = *getEntity();
    if (entity.getObjectType() != kObjectMonster)
        return;
    m_reel = Reel{.start = entity.getPosition(), .shift = place - entity.getPosition()};
}

void ControllerNetPlayer::castFacing(bool faceRight) {
    m_facesRight = faceRight;
    m_castSinceWalk = true;
}

void ControllerNetPlayer::setOffWhereStopped() {
    m_castCatchUp.reset();
    m_afterBlow = false;
    m_struckThere = false;
    // Where the cast sets off, not where a blow found it.
    m_lastStop.reset();
    LandEntity& entity = *getEntity();
    if (m_rest && (*m_rest - entity.getPosition()).length() <= kKeepUpDistance)
        entity.setPosition(*m_rest);
}

void ControllerNetPlayer::makeUpCastLateness(float seconds) {
    m_castLateness = std::max(seconds, 0.f);
    m_lineLateness = m_castLateness;
}

void ControllerNetPlayer::playLateness(float dt) {
    if (m_castLateness <= 0)
        return;
    if (getStateType() != EntityStateType::Skill) {
        m_castLateness = 0;
        return;
    }
    const float played = std::min(m_castLateness, realTime(dt) * kLatenessRate);
    m_castLateness -= played;
    getEntity()->advanceActions(played);
}

// Its own window tells where a blow found it, by a stop that may come just before or after the blow here: also a blow
// that meets it in the air, which its own window tells as it tells one on the ground.
void ControllerNetPlayer::onStaggered() {
    ControllerEntity::onStaggered();
    const LandEntity& entity = *getEntity();
    const MAP_OBJECT_TYPE_ENUM kind = entity.getObjectType();
    if (kind != kObjectMonster && kind != kObjectPlayer)
        return;
    m_reel = Reel{.start = entity.getPosition()};
    m_afterBlow = kind == kObjectPlayer;
    m_sinceReel = 0;
    if (!m_lastStop || m_sinceStop > kReelStopSeconds)
        return;
    m_reel->shift = *m_lastStop - m_reel->start;
    if (kind == kObjectPlayer) {
        m_struckThere = true;
        turnWithBlow();
    }
}

void ControllerNetPlayer::shiftInReel(float dt) {
    if (!m_reel)
        return;
    // While the blow throws it and it falls, and while it dies, in the air or on the ground. Once it stands, what is
    // left is made up standing, as the last stop asks.
    const EntityStateType state = getStateType();
    if (state != EntityStateType::Stiff && state != EntityStateType::Dizzy && state != EntityStateType::Fly &&
        state != EntityStateType::Bounce && !isDead()) {
        m_reel.reset();
        return;
    }
    const engine::Point left = m_reel->shift - m_reel->shifted;
    const float distance = left.length();
    if (distance <= 0)
        return;
    const float reach = m_reel->shift.length() / kReelShiftSeconds * realTime(dt);
    const engine::Point step = left * (std::min(distance, reach) / distance);
    m_reel->shifted = m_reel->shifted + step;
    LandEntity& entity = *getEntity();
    entity.setPosition(entity.getPosition() + step);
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
// Also when it has just been asked to stand, and still runs: it would keep the way that it ran.
void ControllerNetPlayer::stand() {
    m_leg.reset();
    idle();
    LandEntity& entity = *getEntity();
    if (m_facesRight && entity.canTurn())
        entity.setDir(!*m_facesRight);
}

// The frame's own time, of which the world's clock gave `dt`: the world's time while it is slowed would leave a figure
// that makes up a lag where it is for as long.
float ControllerNetPlayer::realTime(float dt) {
    const float scale = BattleUpdater::getInstance()->getTimeScale();
    return scale > 0 && scale < 1 ? dt / scale : dt;
}

// The cast is brought on by what its actions lack of real time; it waits for a report that came before the world here
// was slowed.
void ControllerNetPlayer::catchUpCast(float dt) {
    if (!m_castCatchUp)
        return;
    LandEntity& entity = *getEntity();
    const float gap = (m_castCatchUp->place - entity.getPosition()).length();
    // Past the place, or a cast that does not go there.
    if (getStateType() != EntityStateType::Skill || gap <= kCastCatchUpSlack ||
        gap > m_castCatchUp->nearest + kCastCatchUpSlack || m_castCatchUp->played >= kCastCatchUpSeconds) {
        m_castCatchUp.reset();
        return;
    }
    m_castCatchUp->nearest = std::min(m_castCatchUp->nearest, gap);
    const float ahead = realTime(dt) * (1 - entity.getActionManager().getRate());
    if (ahead <= 0)
        return;
    const float played = std::min(ahead, kCastCatchUpSeconds - m_castCatchUp->played);
    m_castCatchUp->played += played;
    entity.advanceActions(played);
}

void ControllerNetPlayer::update(float dt) {
    ControllerEntity::update(dt);
    playLateness(dt);
    catchUpCast(dt);
    m_sinceStop += realTime(dt);
    m_sinceReel += realTime(dt);
    shiftInReel(dt);
    m_sinceEntry += dt;
    LandEntity& entity = *getEntity();
    // Its client tells where a cast left it as the cast ends, which reaches here that much later than the end.
    const bool casting = getStateType() == EntityStateType::Skill;
    if (m_casting && !casting)
        m_heldAfterCast = m_lineLateness;
    m_casting = casting;
    m_heldAfterCast = std::max(m_heldAfterCast - realTime(dt), 0.f);
    // Until then it stands where the cast left it, not heading back to where the cast set off.
    if (m_heldAfterCast > 0 && (!m_leg || !m_leg->moving))
        return;
    // Her own window pushes her on from where its blow found her, as this one did: she stands where the push left her
    // until it tells where she stands.
    if (m_struckThere) {
        const EntityStateType state = getStateType();
        if (state == EntityStateType::Idle || state == EntityStateType::Run) {
            m_struckThere = false;
            m_rest = entity.getPosition();
            stand();
        }
        return;
    }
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
        const float reach = speed.x * factor * realTime(dt);
        catchUp(gap, reach);
        if (gap.length() <= reach)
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
    // On the frame's own time: a lag that the win show's slowed world holds would stay for the whole show.
    if (m_leg->moving)
        catchUp(gap, speed.x * factor * realTime(dt));
}
