/*
 * Plays single AI states by hand on entities whose own AI is off, and checks where they end, how
 * long they take and what they leave behind. make() builds a state through the factory for its
 * kind from a row written on the spot, and play() runs it frame by frame until it is over. The
 * owner must already have an AI controller, since ai() dereferences it; a hero therefore needs
 * attachController first. Most positions are measured from the hero, who stands still unless a
 * test moves her.
 */
#include "landbattle/ai/aibase/StateFactoryManager.h"
#include "landbattle/entity/LandItem.h"
#include "net/messages/SkillMessages.h"
#include "tests/landbattle/ai/AITest.h"

#include <deque>
#include <memory>
#include <string>

namespace {

using enum AIStateKind;
using engine::Point;

class AIStatesTest : public AITest {
protected:
    // Every row lasts 4 seconds, which shows in a test where a state runs for its full duration.
    // The two parameters mean something different to each kind.
    std::unique_ptr<AIState> make(LandEntity* owner, AIStateKind kind, int first = 0, int second = 0) {
        // A deque keeps its elements in place as it grows, so a reference to an earlier row stays
        // good when another state is made.
        const auto& row = m_rows.emplace_back(CDatasetAi_state_nodeData{.kind = kind,
                                                                        .durationSeconds = "4",
                                                                        .firstParam = std::to_string(first),
                                                                        .secondParam = std::to_string(second)});
        return StateFactoryManager::getSingleton()->getFactory(kind)->create(owner, row, &ai(owner));
    }

    // Gives the seconds until it was over, and leaves the owner standing.
    float play(LandEntity* owner, AIStateKind kind, int first = 0, int second = 0) {
        const auto state = make(owner, kind, first, second);
        EXPECT_TRUE(state->isValid());
        float seconds = 0;
        // A state that is over right after start() gives 0, and one that ends in its first update
        // gives exactly kFrameSeconds. The tests use these two values to tell "nothing to do" from
        // "gave up or arrived at once".
        for (state->start(); !state->isOver(); seconds += kFrameSeconds) {
            step();
            state->update(kFrameSeconds);
        }
        // The request takes effect in the following step, so without that step the next state
        // would start on an owner that is still moving.
        owner->toIdle();
        step();
        return seconds;
    }

private:
    std::deque<CDatasetAi_state_nodeData> m_rows;
};

// The display rows hold two skills, so positions 0, 3 and 6 name none. Idiot gets a range of no
// width, and SwitchAIGroup gets the group that the grunt already has.
TEST_F(AIStatesTest, AStateThatMakesNoSenseForItsOwnerIsInvalid) {
    begin();
    LandMonster* grunt = puppet(kGrunt, {300, 0});
    const struct {
        AIStateKind kind;
        int first, second;
    } cases[] = {{Attack, 3, 0},      {Skill, 0, 0},     {AimlessSkill, 6, 0},           {ComboAttack, 3, 0},
                 {ComboSkill, 0, 0},  {Idiot, 500, 500}, {SwitchAIGroup, kTestGroup, 0}, {Callhelp, 0, 0},
                 {PickupItems, 0, 0}, {ToTransmit, 0, 0}};
    for (const auto& [kind, first, second] : cases) {
        EXPECT_FALSE(make(grunt, kind, first, second)->isValid()) << static_cast<int>(kind);
    }
    // The same state is valid for a grunt, as the next test shows, so it is the ally that makes it
    // invalid.
    EXPECT_FALSE(make(puppet(kAlly, {0, 0}), ResetSkillCD)->isValid());
}

TEST_F(AIStatesTest, WaitingFacesTheTargetForItsOwnTime) {
    begin();
    LandMonster* grunt = puppet(kGrunt, {300, 0});
    EXPECT_NEAR(play(grunt, Idle), 1, 0.03);
    EXPECT_TRUE(grunt->isFlippedX());
    // The two parameters are the shortest and longest wait in milliseconds, so 0.35 with its slack
    // covers 300 to 400 and a frame or so at either end.
    EXPECT_NEAR(play(grunt, Idiot, 300, 400), 0.35, 0.08);

    EXPECT_NEAR(play(grunt, ResetSkillCD), 4, 0.03);
    EXPECT_TRUE(ai(grunt).isInSkillCD(1) && ai(grunt).isInSkillCD(5));
}

// The distances are chosen around the radius of 500: 501 is just outside it. The barrel at 10 is
// nearest of all and still gets the least hate.
TEST_F(AIStatesTest, HateGoesToTheNearestFighterBeforeAnyBarrel) {
    begin();
    auto& heroAI = *hero().attachController<ControllerEntityAI>(kTestGroup);
    LandMonster* far = puppet(kGrunt, {-400, 0});
    LandMonster* near = puppet(kGrunt, {200, 0});
    LandMonster* beyond = puppet(kGrunt, {501, 0});
    LandMonster* barrel = spawn(kBarrel, {10, 0});

    play(&hero(), HateTarget, 500);
    const HostilityList& hate = heroAI.getHostilityList();
    EXPECT_EQ(hate.getPoints(near), 12u);
    EXPECT_EQ(hate.getPoints(far), 11u);
    EXPECT_EQ(hate.getPoints(barrel), 1u);
    EXPECT_EQ(hate.getPoints(beyond), 0u);

    play(&hero(), SwitchTarget, 100);
    // Within 100 there is nobody but the barrel, so it becomes the target in spite of its single
    // point. Within 5 there is nobody, and the target is cleared.
    EXPECT_EQ(hate.getTarget(), barrel);
    play(&hero(), SwitchTarget, 5);
    EXPECT_EQ(hate.getTarget(), nullptr);
}

TEST_F(AIStatesTest, ClosingInEndsInsideTheBand) {
    begin();
    LandMonster* grunt = puppet(kGrunt, {500, 0});
    play(grunt, Attack, 2);
    // Skill 2 reaches from 90 to 280. Coming from 500, the grunt stops soon after it crosses the
    // outer edge.
    EXPECT_THAT(fromHero(grunt).x, testing::AllOf(testing::Gt(180), testing::Le(280)));

    const Point place = grunt->getPosition();
    // It already stands in the band, so the state ends in its first frame without a step and
    // merely turns the grunt to the hero.
    EXPECT_FLOAT_EQ(play(grunt, Attack, 2), kFrameSeconds);
    EXPECT_EQ(grunt->getPosition(), place);
    EXPECT_TRUE(grunt->isFlippedX());

    // Now it is too near, at 280 or less, and has to back away to reach 400.
    play(grunt, MoveIntoRange, 400, 600);
    EXPECT_THAT(fromHero(grunt).x, testing::AllOf(testing::Ge(400), testing::Le(600)));
    // The band from 2 to 0 holds no distance, so the row's 4 seconds end the state.
    EXPECT_NEAR(play(grunt, MoveIntoRange, 2, 0), 4, 0.03) << "an empty band is never reached";
}

TEST_F(AIStatesTest, EvadingGetsOutOfTheTargetsWay) {
    begin();
    LandMonster* grunt = puppet(kGrunt, {100, 5});
    EXPECT_NEAR(play(grunt, Avoid), 2.5, 0.03);
    EXPECT_NEAR(fromHero(grunt).y, 0.4f * walkArea().height, 6);

    grunt->setPosition(kHeroPlace + Point(100, 0));
    // From 100 on the right, the grunt passes the hero and stops 120 to her left.
    play(grunt, GoBehind, 120);
    EXPECT_NEAR(fromHero(grunt).x, -120, 10);

    hero().setPosition(walkArea().maxX() - 50, kHeroPlace.y);
    grunt->setPosition(hero().getPosition() - Point(30, 0));
    // The place behind her would be 120 to her right, but the walk area ends after 50, so the
    // state gives up at once.
    EXPECT_FLOAT_EQ(play(grunt, GoBehind, 120), kFrameSeconds);
    grunt->setPosition(hero().getPosition() + Point(30, 0));
    // The grunt has just 20 left between itself and the right edge, so it can gain distance only
    // by going past the hero to the left.
    play(grunt, Withdraw, 200, 20);
    EXPECT_LT(fromHero(grunt).x, -80);
}

// The hero's lane stops short of the monsters', so that her swing keeps clear of the HUD's corners: her own AI, in an
// automatic fight, finds no room where her lane has none, and does not run on against its end.
TEST_F(AIStatesTest, AHerosAIPlansWithinHerOwnLane) {
    begin();
    const engine::Rect& lane = LogicMask::getSingleton()->getLaneRect();
    ASSERT_GT(walkArea().maxX() - lane.maxX(), 40) << "no HUD narrows her lane";
    hero().attachController<ControllerEntityAI>(kTestGroup);
    LandMonster* grunt = puppet(kGrunt, {0, 0});
    // The grunt is the hero's target here, which GoBehind needs to know whom to pass.
    ai(&hero()).addHostility(grunt, 1);
    grunt->setPosition(lane.maxX() - 50, kHeroPlace.y);
    hero().setPosition(grunt->getPosition() - Point(30, 0));
    // The grunt stands 50 before the end of her lane, so a place 120 beyond it would lie 70
    // outside.
    EXPECT_FLOAT_EQ(play(&hero(), GoBehind, 120), kFrameSeconds) << "she ran for " << hero().getPositionX();
    EXPECT_LE(hero().getPositionX(), lane.maxX());
}

TEST_F(AIStatesTest, WalkingStatesReachTheirPoints) {
    begin();
    LandMonster* boss = puppet(kBoss, {500, 80});
    EXPECT_NEAR(play(boss, Follow, 2), 3, 0.03);
    EXPECT_NEAR(fromHero(boss).x, 150, 8);
    EXPECT_NEAR(fromHero(boss).y, 40, 8);
    EXPECT_EQ(play(boss, Follow, 3), 0);

    // MoveInDir goes the way its owner faces. The boss faces left, so it crosses from the hero's
    // right to her left.
    ASSERT_TRUE(boss->isFlippedX());
    play(boss, MoveInDir, 350, 0);
    EXPECT_NEAR(fromHero(boss).x, -150, 16);

    const float middle = boss->getPositionX();
    play(boss, Patrol, 120);
    // The side is left open, so the distance is taken without its sign.
    EXPECT_NEAR(std::abs(boss->getPositionX() - middle), 120, 8);

    // Nobody has called for help yet, so there is nothing to do. Callhelp then enters the boss in
    // its own list, and the grunt gets the same call by hand.
    EXPECT_EQ(play(boss, Assist), 0);
    play(boss, Callhelp);
    EXPECT_EQ(ai(boss).getCallhelpTarget(), boss);
    LandMonster* grunt = puppet(kGrunt, {100, 0});
    ai(grunt).getCallhelpList().addCallhelp(boss, 1);
    play(grunt, Assist);
    EXPECT_NEAR(grunt->getPositionX(), boss->getPositionX(), 21);
}

TEST_F(AIStatesTest, ASkillIsCastAfterItsDelayAndReported) {
    begin();
    LandMonster* grunt = puppet(kGrunt, {600, 0});
    play(grunt, AimlessSkill, 1);
    // The hero is to the left, so an unflipped grunt shows that an aimless cast does not turn to
    // its target.
    EXPECT_FALSE(grunt->isFlippedX());
    // The cast may outlast the state that began it, and the next cast must not start on top of it.
    waitUntil([&] { return grunt->isInFixState(EntityStateType::Idle); });

    // The second parameter is the delay in milliseconds, so the state takes 0.5 seconds. The
    // target is 600 away, beyond the skill's 280, and the cast goes out all the same.
    EXPECT_NEAR(play(grunt, Skill, 2, 500), 0.5, 0.03);
    EXPECT_TRUE(grunt->isFlippedX());
    EXPECT_TRUE(ai(grunt).isInSkillCD(1) && ai(grunt).isInSkillCD(2));

    const auto casts = requests<MSG_USE_SKILL>();
    ASSERT_EQ(casts.size(), 2u);
    EXPECT_EQ(casts[0].skillId, 111111);
    EXPECT_EQ(casts[1].skillId, 111121);
}

} // namespace
