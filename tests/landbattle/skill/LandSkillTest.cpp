/*
 * Casts skills of the hero at dummies placed around it and checks who is hit, how often and what
 * the blow does to them. Most tests start a cast, step the world and then read m_blows or the
 * state of the fighters. Where a rule depends on a figure in the skill's row, changeSkill alters
 * that row on the client first.
 */
#include "landbattle/buffer/BufferHelper.h"
#include "logic/logicArea/LogicArea.h"
#include "net/messages/FightMessages.h"
#include "net/messages/SkillMessages.h"
#include "tests/landbattle/skill/FightTest.h"

#include <algorithm>

namespace {

using testing::AllOf;
using testing::Each;
using testing::Field;
using testing::Ge;
using testing::IsEmpty;
using testing::Le;
using testing::SizeIs;
using LandSkillTest = FightTest;

constexpr int kUpswing = 1041;
constexpr int kCharge = 1051;
constexpr int kWhirlwind = 1061;
constexpr int kRadiantEdge = 1121;

TEST_F(LandSkillTest, ClientAndServerRollTheSameBlows) {
    enterFight();
    veteran().set(kAttrAttack, 100);
    // This one stands within reach of the strike. The next two, one off to the side in depth and
    // one behind the hero, have to stay untouched.
    LandMonster& near = spawnDummy({100, 0});
    spawnDummy({100, 90});
    spawnDummy({-150, 0});

    // This serial picks the table's first roll.
    cast(hero(), kStrike, static_cast<std::uint32_t>(near.getObjectId()));
    ASSERT_THAT(m_blows, SizeIs(1));
    EXPECT_EQ(m_blows[0].amount, 101);
    EXPECT_THAT(requests<MSG_USE_SKILL>(), SizeIs(1));
    EXPECT_THAT(requests<MSG_HIT_BY_SKILL>(), SizeIs(1));

    // The dodge must be the same on both sides, or the client would show misses that the server
    // counts as blows.
    near.setAttr(kSlotDodge, 100'000);
    onServer(near).ownAttributes.dodge = 100'000;
    // The rolls follow from the ids of the world, so the strikes go on until both a miss and a critical hit have come.
    const auto seen = [this](int event) {
        return std::ranges::any_of(m_blows, [&](const Blow& b) { return b.event == event; });
    };
    for (int i = 0; i < 200 && !(seen(LogicSkillMgr::kBlowMissed) && seen(LogicSkillMgr::kCriticalLanded)); ++i) {
        // A blow pushes its target and can leave buffs on it. Both fighters go back to their
        // places so that each strike starts alike.
        hero().setPosition(kStart);
        near.setPosition(kStart + engine::Point(100, 0));
        near.getBufferState().clearBuffers();
        cast(hero(), kStrike);
    }
    int total = 0;
    for (const Blow& blow : m_blows) {
        total += blow.amount;
    }
    EXPECT_THAT(m_blows, Each(Field(&Blow::target, &near)));
    EXPECT_THAT(m_blows, testing::Contains(Field(&Blow::event, LogicSkillMgr::kBlowMissed)));
    // The plain blow above was 101, and a critical one comes to about one and a half times that.
    EXPECT_THAT(m_blows, testing::Contains(AllOf(Field(&Blow::event, LogicSkillMgr::kCriticalLanded),
                                                 Field(&Blow::amount, AllOf(Ge(151), Le(157))))));
    // Holds over misses, plain and critical blows together, so a single roll on which the sides
    // differ would show here.
    EXPECT_EQ(onServer(near).attributes().hp, kDummyHp - total);
}

TEST_F(LandSkillTest, ALethalBlowLeavesOneHealthUntilTheServerSpeaks) {
    enterFight();
    LandMonster& monster = spawnDummy({100, 0});
    setHealth(monster, 50);
    // Uses startCast because the server's word may arrive before the cast ends, and the single
    // point of health would be gone by then.
    startCast(hero(), kStrike);
    waitUntil([&] { return !m_blows.empty(); });
    EXPECT_EQ(monster.getHp(), 1);
    EXPECT_TRUE(monster.isHpFloored());
    EXPECT_FALSE(monster.isDead());
    waitUntil([&] { return monster.isDead(); }, 1);
}

TEST_F(LandSkillTest, HitsATargetNoMoreOftenThanItsRowAllows) {
    enterFight();
    LandMonster& monster = spawnDummy({60, 0});
    // A rigid target stays where it is, so the number of blows depends on the row and not on how
    // far it was pushed.
    BufferHelper::addForeverRigid(&monster);
    monster.setDir(false);
    const engine::Point place = monster.getPosition();

    // Hits, interval and the blows expected. Zero hits still gives one blow, and three at 100 ms
    // all land. Of nine at 300 ms, two fit into the cast.
    for (const auto [hits, intervalMs, blows] : {std::array{0, 0, 1}, {3, 100, 3}, {9, 300, 2}}) {
        // Both fields are written on each round, so nothing of the previous round's row is left in
        // force.
        changeSkill(kWhirlwind, [=](CDatasetSkillData& row) {
            row.hitsPerTarget = hits;
            row.hitIntervalMs = intervalMs;
        });
        m_blows.clear();
        cast(hero(), kWhirlwind);
        EXPECT_THAT(m_blows, SizeIs(blows)) << hits << " every " << intervalMs;
    }
    EXPECT_EQ(monster.getPosition(), place) << "a rigid target is not pushed";
    EXPECT_FALSE(monster.isFlippedX()) << "nor turned";
}

TEST_F(LandSkillTest, ABlowTurnsItsTargetAndThrowsItBackwards) {
    enterFight();
    hero().setDir(true);
    LandMonster& monster = spawnDummy({-100, 0});
    // Turned away from the hero at first, so that the check on isFlippedX below shows the blow
    // turned it round.
    monster.setDir(true);
    startCast(hero(), kUpswing);
    waitUntil([&] { return monster.getHeight() > 100; }, 1);
    EXPECT_FALSE(monster.isFlippedX());
    // It began at x = 600 - 100 = 500, to the left of the hero, so a throw away from the hero
    // takes it below 500.
    EXPECT_LT(monster.getPositionX(), kStart.x - 100);
    waitUntil([&] { return monster.isInState(EntityStateType::Bounce); }, 2);
}

TEST_F(LandSkillTest, AMissStopEndsACastThatHasLandedNothing) {
    enterFight();
    changeSkill(kWhirlwind, [](CDatasetSkillData& row) { row.missStopMs = 300; });
    // Half a second is past the 300 ms after which a cast without a blow is stopped.
    const auto castsAfterHalfASecond = [&] {
        startCast(hero(), kWhirlwind);
        stepSeconds(0.5f);
        return hero().isInState(EntityStateType::Skill);
    };
    EXPECT_FALSE(castsAfterHalfASecond());
    // With a target in reach a blow lands, and the same cast is still running at the same moment.
    spawnDummy({60, 0});
    EXPECT_TRUE(castsAfterHalfASecond());
}

TEST_F(LandSkillTest, ArmourAndAfterImagesEndWithTheCastAndAProjectileOutlivesIt) {
    enterFight();
    // After-images are added beside the hero under the same parent, so the node count shows them.
    // The dummies come later in the test, as they would change the count.
    const std::size_t nodes = hero().getParent()->getChildren().size();
    startCast(hero(), kCharge);
    stepSeconds(0.34f);
    EXPECT_TRUE(hero().getBufferState().hasBuffer(Buffer::kRigid));
    EXPECT_GT(hero().getParent()->getChildren().size(), nodes);
    hero().toStopSkill();
    step(2);
    EXPECT_FALSE(hero().getBufferState().hasBuffer(Buffer::kRigid));
    EXPECT_EQ(hero().getParent()->getChildren().size(), nodes);

    spawnDummy({400, 0});
    spawnDummy({560, 0});
    cast(hero(), kRadiantEdge);
    // The blow on the farther dummy may land after cast has returned, hence the extra wait for the
    // second.
    waitUntil([&] { return m_blows.size() == 2; }, 1);
}

TEST_F(LandSkillTest, NothingIsTouchedAfterTheStageIsPassed) {
    enterFight();
    spawnDummy({100, 0});
    startCast(hero(), kWhirlwind);
    // The event comes before the cast has landed anything, and from then on the dummy in reach
    // must be left alone.
    LogicArea::getSingleton()->fireEvent(LogicArea::kPassed);
    stepSeconds(0.8f);
    EXPECT_THAT(m_blows, IsEmpty());
}

} // namespace
