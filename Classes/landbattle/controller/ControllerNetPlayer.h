// Moves another player, or a monster that another client drives, as the server reports it. A report gives where a leg
// starts and its direction; the entity goes on along it until the next report, and walks to where a stop was made.
#pragma once

#include "engine/core/Geometry.h"
#include "landbattle/controller/ControllerEntity.h"

#include <optional>

class ControllerNetPlayer : public ControllerEntity {
public:
    using ControllerEntity::ControllerEntity;

    // `direction` is the share of the entity's speed on each axis, as the client that drives it runs it; a zero one
    // is a stop at `start`.
    void follow(engine::Point start, engine::Point direction);
    // The same for an entity that has just come into view where the server last had it. That may be where a leg began
    // a while ago, so the report that soon follows puts the entity where it is at once.
    void enter(engine::Point start, engine::Point direction);
    // Whether the entity stands within `reach` of where the reports have it by now: a blow on a figure that lags
    // farther behind would not have reached the one that it stands for.
    bool standsAsReported(float reach) const;
    // Where the reports have the entity by now, if any has come since it stood where they stopped it.
    std::optional<engine::Point> reportedPlace() const;
    // A replayed cast turned the entity: it stands facing that way, as its own window shows it, until it walks again.
    void castFacing(bool faceRight);
    // A replayed cast sets off where the last report stopped the entity, as its client reports a stop with each cast.
    // Its own window may have held it there against its last cast's step (at the lane's end, say), so the steps of
    // casts that follow each other at once do not add up here.
    void setOffWhereStopped();
    // The replayed cast set off here `seconds` after its caster's own window began it, the lag of this window's line:
    // it plays faster over its first frames until it has made that up, and goes no further.
    void makeUpCastLateness(float seconds);
    void update(float dt) override;

private:
    // Where the reported entity is now, as far as the reports tell.
    struct Leg {
        engine::Point place;
        engine::Point direction;
        bool moving = false;
        bool endsWalk = false;  // a stop that came while the entity ran along the leg before
        bool pushedOff = false; // back to where the last stop was, which no report asks for again
    };

    // A report that comes while a replayed cast plays tells where the entity's own window has it in the cast. While
    // the world is slowed, the few frames by which the replay lags behind its own would hold it that far off for
    // seconds: the cast plays on real time until the entity stands there.
    struct CastCatchUp {
        engine::Point place;
        float nearest;    // points from the place, the least yet
        float played = 0; // seconds of the cast brought on
    };

    // A blow struck here staggers a monster where this window has it, a few frames behind its own window, which
    // staggers it when the blow's report comes and tells where: while it reels here it is brought by the gap between
    // the two places, and pushed as it is pushed there. So it is while the blow throws it, and while it dies.
    struct Reel {
        engine::Point start;   // where the blow found it here, before its push
        engine::Point shift;   // from there to where its own window's blow found it
        engine::Point shifted; // of that, so far
    };

    static float realTime(float dt);
    void onStaggered() override;
    void shiftInReel(float dt);
    // Her own window tells where a blow found a hero and which way it turned her: she faces so at once here too, and
    // is pushed backwards from that way.
    void turnWithBlow();
    bool isReeling() const;
    void fallWhereStopped(engine::Point place);
    void catchUpCast(float dt);
    void playLateness(float dt);
    void advance(Leg& leg, engine::Point velocity, float dt) const;
    void catchUp(engine::Point gap, float reach) const;
    // The figure has run past where its entity stopped: the stop was reported, and reached here, a little later.
    bool overshot(engine::Point gap) const;
    void stand();

    std::optional<Leg> m_leg;
    std::optional<CastCatchUp> m_castCatchUp;
    float m_castLateness = 0;  // seconds of the replayed cast still to be made up
    float m_lineLateness = 0;  // seconds, of the last replayed cast
    bool m_casting = false;    // on the last frame
    float m_heldAfterCast = 0; // seconds left in which the report of where the cast ended may still be on its way
    float m_sinceEntry = 0;    // seconds
    bool m_placed = true;      // by a report since the entry
    std::optional<bool> m_walkedRight;   // the way of the last leg that went right or left
    std::optional<bool> m_facesRight;    // that way, or the way of a stop or a cast since
    std::optional<engine::Point> m_rest; // where the last report stopped it, while it has not walked on
    bool m_castSinceWalk = false;
    std::optional<Reel> m_reel;
    // The last stop told where a blow found the hero in her own window, which pushes her on from there: she stays
    // where the push left her here until the next report.
    bool m_struckThere = false;
    bool m_afterBlow = false;                // a blow staggered it here since it last set off
    float m_sinceReel = 0;                   // seconds of the frames' own time
    std::optional<engine::Point> m_lastStop; // since the last leg or cast set off
    float m_sinceStop = 0;                   // seconds of the frames' own time
};
