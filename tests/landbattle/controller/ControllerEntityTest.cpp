/*
 * Drives a single goblin through its states and checks which requests are granted, which wait and
 * which are dropped. A request such as toStiff or toRun answers at once whether it was accepted,
 * while the change of state shows in a later step; many tests therefore step between two requests,
 * or leave the step out on purpose. The fixture notes for each finished cast whether it was broken
 * off, and statesUntil() records the states passed on the way.
 */
#include "data/records/SkillRecords.h"
#include "landbattle/controller/ControllerNetPlayer.h"
#include "landbattle/skill/CSkill.h"
#include "landbattle/state/LandSkillArgs.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicMap/LogicMask.h"
#include "net/records/MapRecords.h"
#include "tests/landbattle/FighterTest.h"

#include <deque>
#include <limits>
#include <vector>

using testing::ElementsAre;

namespace {

constexpr float kSlack = 0.05f;

class ControllerEntityTest : public FighterTest {
protected:
    void SetUp() override {
        enterStage();
        // The goblin starts at x 700, from which the distances in the tests are reckoned.
        m_monster = &spawn(kGoblin);
        m_events.add(GlobalEventSet::getSingleton(), GlobalEventSet::kSkillEnded,
                     [this](const LandSkillArgs& cast) { m_brokenOff.push_back(cast.breakEffects); });
    }

    LandMonster& monster() { return *m_monster; }

    // The guard's whirlwind, which stays on the spot for most of a second, with that row's other columns.
    CSkill* skill(CDatasetSkillData row = {}) {
        row.actionId = 123;
        // The skill points to its row and the callers keep a pointer to the skill, so both live in
        // deques, which do not move their elements. The rows are declared first and so outlive the
        // skills.
        return &m_skills.emplace_back(&m_rows.emplace_back(std::move(row)));
    }

    // The force is set before the stiffness, and the flight follows from the two together.
    void launch() {
        monster().setForce(300, 1400);
        monster().toStiff(0.15f);
        waitUntil([&] { return monster().isInState(State::Fly); });
    }

    // The list begins with the present state and grows with each change. If the present state is
    // already the one awaited, the wait is over at once, so a test that expects to leave a state
    // and return to it must wait for the other one first.
    std::vector<State> statesUntil(State last) {
        std::vector<State> states{monster().getStateType()};
        waitUntil([&] {
            if (monster().getStateType() != states.back())
                states.push_back(monster().getStateType());
            return states.back() == last;
        });
        return states;
    }

    std::vector<bool> m_brokenOff;

private:
    LandMonster* m_monster = nullptr;
    std::deque<CDatasetSkillData> m_rows;
    std::deque<CSkill> m_skills;
    Subscriptions m_events;
};

// All three requests fall before the first step. Dizziness replaces the waiting stiffness, and the
// later stiffness is refused.
TEST_F(ControllerEntityTest, OfTwoRequestsInOneTickTheStrongerWins) {
    EXPECT_TRUE(monster().toStiff(1));
    EXPECT_TRUE(monster().toDizzy(0.2f));
    EXPECT_FALSE(monster().toStiff(1));
    EXPECT_FALSE(monster().isInFixState(State::Idle));
    EXPECT_NEAR(secondsIn(monster(), State::Dizzy), 0.2f, kSlack);

    // The stiffness that never began has left no time behind.
    monster().toStiff(0.3f);
    EXPECT_NEAR(secondsIn(monster(), State::Stiff), 0.3f, kSlack);
}

TEST_F(ControllerEntityTest, AStiffnessKeepsTheLongerTimeAndGrowsByAHitStop) {
    monster().toStiff(1);
    step();
    monster().toStiff(0.5f);
    EXPECT_FLOAT_EQ(monster().toFrameStop(0.3f), 0.3f);
    EXPECT_FALSE(monster().toRun(1, 0));
    // The shorter 0.5 changes nothing and the hit stop adds 0.3 to the first second. Of these 1.3
    // seconds a step has already passed.
    EXPECT_NEAR(secondsIn(monster(), State::Stiff), 1.26f, kSlack);
}

// Each earlier dizziness takes a fifth off the next: after three of them, 2 seconds become 2 * (1
// - 0.6) = 0.8. After five the full time is back.
TEST_F(ControllerEntityTest, EachDizzinessOfOneStayIsWorthLessUntilTheSixth) {
    int earlier = 0;
    for (const float expected : {2.0f, 1.6f, 1.2f, 0.8f, 0.4f, 2.0f}) {
        for (int i = 0; i < earlier; ++i) {
            // The short dizziness is renewed after a single step, so the monster never recovers in
            // between and the count goes on. Measuring to the end of the state below closes the
            // stay.
            monster().toDizzy(0.2f);
            step();
        }
        monster().toDizzy(2);
        EXPECT_NEAR(secondsIn(monster(), State::Dizzy), expected, kSlack) << "after " << earlier;
        ++earlier;
    }
}

TEST_F(ControllerEntityTest, ALaunchedMonsterFliesBouncesAndStandsUp) {
    launch();
    EXPECT_FALSE(monster().toSkill(skill(), 1, false));
    // A negative force means that it is past the top of its flight.
    waitUntil([&] { return monster().getForceZ() < 0; });
    EXPECT_GT(monster().getHeight(), 100);
    EXPECT_THAT(statesUntil(State::Idle), ElementsAre(State::Fly, State::Bounce, State::Idle));
    // It gets this buffer on standing up. The next test finds it missing in a monster that was
    // launched again before it stood.
    EXPECT_TRUE(has(monster(), Buffer::kStartUp));
    EXPECT_GT(monster().getPositionX(), 750);
}

TEST_F(ControllerEntityTest, OnlyAGroundBlowReachesABouncingMonsterAndItMayLaunchItAgain) {
    launch();
    statesUntil(State::Bounce);
    EXPECT_FALSE(hero().checkAttack(&monster(), skill()));
    EXPECT_TRUE(hero().checkAttack(&monster(), skill({.hitsGround = 1})));
    monster().setForce(0, 900);
    monster().toStiff(0.15f);
    step(3);
    EXPECT_TRUE(monster().isInState(State::Fly));
    EXPECT_FALSE(has(monster(), Buffer::kStartUp));
}

TEST_F(ControllerEntityTest, SixSecondsInTheAirMakeItInvincible) {
    launch();
    // High enough that it cannot land before the six seconds are over.
    monster().setHeight(100000);
    EXPECT_NEAR(secondsWhile([&] { return !has(monster(), Buffer::kInvincible); }), 6, kSlack);
}

TEST_F(ControllerEntityTest, EightCastsOnAGroundedMonsterWithinEightSecondsLiftItOutOfTheCombo) {
    const auto hit = [&](int first, int last) {
        for (int id = first; id <= last; ++id)
            monster().addHitCount(id);
    };
    // Seven casts, one short of the limit, are forgotten after eight seconds. The next seven count
    // once each although they hit twice, and cast 15 is the eighth.
    hit(1, 7);
    stepSeconds(8.1f);
    hit(8, 14);
    hit(8, 14);
    EXPECT_FALSE(has(monster(), Buffer::kInvincible));
    hit(15, 15);
    EXPECT_EQ(monster().getHeight(), 11);
    EXPECT_FALSE(hero().checkAttack(&monster(), skill()));
    // The lift has raised the monster but no step has passed, so the list still begins with Idle.
    EXPECT_THAT(statesUntil(State::Bounce), ElementsAre(State::Idle, State::Fly, State::Bounce));
}

TEST_F(ControllerEntityTest, OneKilledInTheAirLandsBeforeItLiesDeadAndBeforeItIsRevived) {
    launch();
    monster().toDead();
    // The revival is asked for in mid-air and kept until the body has landed and lain dead.
    // isDead() is true from the moment of the blow, long before the Dead state.
    monster().toLive();
    EXPECT_TRUE(monster().isDead());
    EXPECT_THAT(statesUntil(State::Idle), ElementsAre(State::Fly, State::Bounce, State::Dead, State::Idle));
    stepSeconds(2);
    EXPECT_FALSE(monster().isDead());
    EXPECT_FALSE(monster().isReadyToRemove());

    // This monster is alive, so the call has no effect, and the death that follows is final.
    monster().toLive();
    monster().toDead();
    stepSeconds(3);
    EXPECT_TRUE(monster().isInState(State::Dead)) << "a revival of the living is not kept for later";
    EXPECT_TRUE(monster().isReadyToRemove());
}

TEST_F(ControllerEntityTest, ABlowBreaksACastOffUnlessItIsAFreeCastThatIsNotYetWeak) {
    monster().toSkill(skill(), 1, false);
    step();
    EXPECT_TRUE(monster().toStiff(1));
    step();
    EXPECT_THAT(m_brokenOff, ElementsAre(true));

    EXPECT_FALSE(monster().toSkill(skill(), 2, false));
    // A free cast may begin out of stiffness, where the ordinary one above was refused.
    EXPECT_TRUE(monster().toSkill(skill({.maxDurationMs = 300, .freeCast = 1}), 2, false));
    step();
    // Asks for stiffness in every frame until it is granted, which happens when the 300
    // milliseconds are over and the cast turns weak.
    EXPECT_NEAR(secondsWhile([&] { return !monster().toStiff(0.1f); }), 0.3f, kSlack);
    statesUntil(State::Stiff);
    statesUntil(State::Idle);

    monster().toSkill(skill(), 3, false);
    secondsIn(monster(), State::Skill);
    // The blow on the free cast adds the second true, and the last cast, left alone, ends with
    // false.
    EXPECT_THAT(m_brokenOff, ElementsAre(true, true, false));
}

TEST_F(ControllerEntityTest, ACastAskedForAsTheLastOneEndsIsNotLost) {
    monster().toSkill(skill(), 1, false);
    step();
    // Stopping and casting again fall into the same tick. The old cast counts as broken off, and
    // the new one still runs its full length.
    monster().toStopSkill();
    EXPECT_TRUE(monster().toSkill(skill(), 2, false));
    EXPECT_GT(secondsIn(monster(), State::Skill), 0.5f);
    EXPECT_THAT(m_brokenOff, ElementsAre(true, false));
}

TEST_F(ControllerEntityTest, ACasterMovesOnlyInItsWindowWhichAHitStopPutsOff) {
    monster().setSpeed(500, 0);
    // The window opens 200 and closes 600 milliseconds into the cast.
    monster().toSkill(skill({.moveWindow = "200;600"}), 1, false);
    step();
    // The run is accepted before the window opens, but the caster stays at 700 until then.
    EXPECT_TRUE(monster().toRun(1, 0));
    stepSeconds(0.16f);
    EXPECT_EQ(monster().getPositionX(), 700);
    stepSeconds(0.2f);
    monster().toFrameStop(0.2f);
    const float held = monster().getPositionX();
    stepSeconds(0.18f);
    EXPECT_EQ(monster().getPositionX(), held);
    secondsIn(monster(), State::Skill);
    // The window is 0.4 seconds long, and 0.4 * 500 = 200 leads from 700 to 900. Had the hit stop
    // of 0.2 used up part of it, the caster would have ended near 800.
    EXPECT_NEAR(monster().getPositionX(), 900, 15);
}

TEST_F(ControllerEntityTest, ACasterThatVanishesFinishesItsCastFirst) {
    monster().toSkill(skill(), 1, false);
    step();
    monster().onDisapper();
    // The removal waits for the cast, which therefore ends by itself and not as broken off.
    EXPECT_GT(secondsWhile([&] { return !monster().isReadyToRemove(); }), 0.5f);
    EXPECT_THAT(m_brokenOff, ElementsAre(false));
}

TEST_F(ControllerEntityTest, ARunFollowsTheLatestDirectionAndTheSpeedFactor) {
    monster().setSpeed(400, 270);
    monster().getBufferState().getFactors().speedFactor = 0.5f;
    monster().toRun(1, 0);
    // The second direction replaces the first before either has begun. After the step the same
    // direction is no longer news and gives false.
    EXPECT_TRUE(monster().toRun(-1, 0));
    step();
    EXPECT_FALSE(monster().toRun(-1, 0));
    stepSeconds(1.5f);
    // Half of 400 for 1.5 seconds is 300, which leads left from 700 to 400.
    EXPECT_NEAR(monster().getPositionX(), 400, 1);
    EXPECT_TRUE(monster().isFlippedX());
}

TEST_F(ControllerEntityTest, AnEntityMovedByTheServerWalksToItsTargetAndStands) {
    // Without a direction the entity stops at the point it was given.
    monster().attachController<ControllerNetPlayer>()->follow({450, 200}, {});
    EXPECT_THAT(statesUntil(State::Run), ElementsAre(State::Idle, State::Run));
    statesUntil(State::Idle);
    EXPECT_LT(monster().getPosition().distanceTo({450, 200}), 10);
}

TEST_F(ControllerEntityTest, AnEntityMovedByTheServerGoesOnAlongItsLegWithinTheGround) {
    const engine::Rect& ground = LogicMask::getSingleton()->getWalkRect();
    auto* controller = monster().attachController<ControllerNetPlayer>();
    monster().setSpeed(100, 50);
    const engine::Point start(ground.maxX() - 300, ground.midY());
    monster().setPosition(start);
    controller->follow(start, {1, 0});
    stepSeconds(1);
    EXPECT_TRUE(monster().isInState(State::Run));
    EXPECT_NEAR(monster().getPositionX(), start.x + 100, 5) << "between reports it runs the reported way";

    // A blow stops it for a moment; it then makes up the ground that the driving client covered meanwhile.
    monster().toStiff(0.5f);
    stepSeconds(1.5f);
    // 2.5 seconds at 100 make 250, the same as if the half second of stiffness had not been.
    EXPECT_NEAR(monster().getPositionX(), start.x + 250, 5);

    // Another 200 would lead to 450, but the ground ends at 300.
    stepSeconds(2);
    EXPECT_TRUE(monster().isInState(State::Idle)) << "the leg ends at the edge of the ground";
    EXPECT_NEAR(monster().getPositionX(), ground.maxX(), 5);

    controller->follow({ground.maxX() - 80, ground.midY() - 20}, {});
    // The monster is idle when the report comes, so waiting for Idle alone would end before it had
    // moved.
    statesUntil(State::Run);
    statesUntil(State::Idle);
    EXPECT_LT(monster().getPosition().distanceTo({ground.maxX() - 80, ground.midY() - 20}), 10);

    // As a report reads it off the wire.
    const ObjectVelocityPostion report{.velocityX = std::numeric_limits<float>::quiet_NaN(), .velocityY = 1e9f};
    controller->follow(monster().getPosition(), {report.velocityX, report.velocityY});
    stepSeconds(0.5f);
    // The direction that is not a number moves nothing, and the huge one counts as 1: half a
    // second at 50 makes 25.
    EXPECT_NEAR(monster().getPositionY(), ground.midY() - 20 + 25, 5) << "a direction is no more than the speed";
}

TEST_F(ControllerEntityTest, AVictoryWaitsForTheEntityToBeFree) {
    monster().toStiff(0.3f);
    step();
    // The victory is asked for during the stiffness and is neither lost nor allowed to cut it
    // short.
    monster().toVictory();
    EXPECT_THAT(statesUntil(State::Idle), ElementsAre(State::Stiff, State::Victory, State::Idle));
}

} // namespace
