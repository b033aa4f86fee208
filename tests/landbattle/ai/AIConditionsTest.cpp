/*
 * Checks the conditions that monster AI consults, one kind at a time, against a staged battle.
 * Each check builds a data row, has the factory for its kind create a condition for an owner, and
 * evaluates it. Most tests arrange monsters, hostility and attributes first and then run through a
 * table of cases, with values on either side of a limit. Where a condition has to be watched over
 * time, the test keeps the object and evaluates it again after each change.
 */
#include "landbattle/ai/aibase/ConditionFactoryManager.h"
#include "landbattle/buffer/BufferHelper.h"
#include "landbattle/entity/LandItem.h"
#include "logic/logicArea/LogicArea.h"
#include "tests/landbattle/ai/AITest.h"

#include <deque>
#include <memory>
#include <string>

namespace {

using enum AIConditionKind;
using engine::Point;

class AIConditionsTest : public AITest {
protected:
    // Parameters are passed as numbers but stored as text, as the row holds them. The negation is
    // "0" throughout, so results here are the plain ones.
    std::unique_ptr<AICondition> make(LandEntity* owner, AIConditionKind kind, int first = 0, int second = 0) {
        // A deque does not move its elements when it grows at the end, so references to earlier
        // rows stay good while more conditions are made.
        const auto& row = m_rows.emplace_back(CDatasetAi_conditionData{
            .kind = kind, .negation = "0", .firstParam = std::to_string(first), .secondParam = std::to_string(second)});
        return ConditionFactoryManager::getSingleton()->getFactory(kind)->create(owner, row, &ai(owner));
    }
    // Builds a new condition for each question, so nothing carries over from one to the next. Use
    // make instead when the condition must exist before the event it reports.
    bool holds(LandEntity* owner, AIConditionKind kind, int first = 0, int second = 0) {
        return make(owner, kind, first, second)->evaluate();
    }

private:
    std::deque<CDatasetAi_conditionData> m_rows;
};

TEST_F(AIConditionsTest, RangesGrowWithTheMonster) {
    begin();
    LandMonster* giant = puppet(kGiant, {0, 0});
    // A giant keeps further from the ends than the smallest monsters.
    const engine::Rect lane = LogicMask::getSingleton()->getLaneOf(*giant);
    // Places are offsets from the hero. For skill 2 the reach runs from 135 to 500 on either side
    // and 52 up or down; one step past each limit fails. For InRangeWithTarget the given 100 to
    // 200 is stretched for the giant: 149 is too near and 300 still in range. Avoid is not
    // stretched and excludes its limits, so 99 holds and 100 does not. EnterBoundary takes the
    // hero's x off because the loop adds it back, which leaves the giant 99 or 100 from the lane's
    // end.
    const struct {
        AIConditionKind kind;
        int first, second;
        Point place;
        bool expected;
    } cases[] = {
        {InSkillRange, 2, 0, {135, 52}, true},
        {InSkillRange, 2, 0, {-500, 0}, true},
        {InSkillRange, 2, 0, {134, 0}, false},
        {InSkillRange, 2, 0, {501, 0}, false},
        {InSkillRange, 2, 0, {200, 53}, false},
        {InSkillRange, 3, 0, {1, 0}, false},
        {InComboRange, 0, 0, {1, 0}, false},
        {InRangeWithTarget, 100, 200, {300, -35}, true},
        {InRangeWithTarget, 100, 200, {149, 0}, false},
        {InRangeWithTarget, 100, 200, {200, 36}, false},
        {Avoid, 100, 50, {-99, -49}, true},
        {Avoid, 100, 50, {100, 0}, false},
        {Avoid, 100, 50, {0, -50}, false},
        {GoBehind, 600, 0, {-10, 0}, true},
        {GoBehind, 600, 0, {10, 0}, false},
        {EnterBoundary, 0, 0, {lane.minX() + 99 - kHeroPlace.x, 0}, true},
        {EnterBoundary, 0, 0, {lane.maxX() - 99 - kHeroPlace.x, 0}, true},
        {EnterBoundary, 0, 0, {lane.maxX() - 100 - kHeroPlace.x, 0}, false},
        {EntityInSight, 300, 0, {300, 90}, true},
        {EntityInSight, 300, 0, {301, 0}, false},
    };
    for (const auto& [kind, first, second, place, expected] : cases) {
        // Moved without a step in between, so the AI gets no chance to walk away from the place
        // under test.
        giant->setPosition(kHeroPlace + place);
        EXPECT_EQ(holds(giant, kind, first, second), expected)
            << static_cast<int>(kind) << " at " << place.x << ", " << place.y;
    }
}

TEST_F(AIConditionsTest, WithoutATargetNothingAboutItHolds) {
    begin();
    LandMonster* grunt = spawn(kGrunt, {0, 0});
    // The first parameter is 1 because for kinds such as HpLess and InState that means the target;
    // with 0 they would ask about the monster itself.
    for (const AIConditionKind kind : {HasTarget, InSkillRange, InComboRange, InState, HpLess, InRangeWithTarget, Avoid,
                                       GoBehind, HasMonsterNum, IsLongRangeAtkTarget, IsReadytoRigid}) {
        EXPECT_FALSE(holds(grunt, kind, 1, 0)) << static_cast<int>(kind);
    }

    stepSeconds(3.1f);
    // After 3.1 seconds a limit of 2 holds and one of 3 does not yet; a limit of 0 does not hold
    // either.
    EXPECT_TRUE(holds(grunt, NoTargetInSeconds, 2));
    EXPECT_FALSE(holds(grunt, NoTargetInSeconds, 3));
    EXPECT_FALSE(holds(grunt, NoTargetInSeconds, 0));
    ai(grunt).addHostility(&hero(), 1);
    // Gives the AI a turn after the new hostility, so that it has a target when asked again.
    step();
    EXPECT_FALSE(holds(grunt, NoTargetInSeconds, 2));
}

// For most kinds 0 is the owner and 1 its target, here the ally and the archer. MonsterCategory
// has it the other way round: 0 asks about the target and 1 about the owner. IsInvincibleTime and
// Weak look at the owner, and IsLongRangeAtkTarget at the target.
TEST_F(AIConditionsTest, TheFirstParameterSaysWhoIsMeant) {
    begin();
    LandMonster* ally = puppet(kAlly, {0, 0});
    LandMonster* archer = puppet(kArcher, {300, 0});
    ai(ally).addHostility(archer, 10);
    // Exactly 30 percent, to show that HpLess includes its limit: 30 holds and 29 does not.
    archer->setAttr(kSlotHp, archer->getMaxHp() * 3 / 10);
    archer->setHpFloored(true);
    archer->toStiff(1);
    BufferHelper::addRigidPerpare(archer, 1);
    BufferHelper::addStartUp(ally, 1);
    ally->setAttr(kSlotMp, 2);
    // One step for all the changes above; the loop below takes none, so the one-second effects
    // have not run out when they are checked.
    step();

    // The parameters are plain integers, so the state goes in by its number.
    constexpr int kStiff = static_cast<int>(EntityStateType::Stiff);
    const struct {
        LandEntity* owner;
        AIConditionKind kind;
        int first, second;
        bool expected;
    } cases[] = {
        {ally, HpLess, 1, 30, true},
        {ally, HpLess, 1, 29, false},
        {ally, HpLess, 0, 30, false},
        {ally, HpLess, 2, 100, false},
        {ally, InState, 1, kStiff, true},
        {ally, InState, 0, kStiff, false},
        {ally, InState, 0, 101, false},
        {ally, IsReadytoRigid, 1, 0, true},
        {ally, IsReadytoRigid, 0, 0, false},
        {ally, MonsterCategory, 0, kArcher, true},
        {ally, MonsterCategory, 1, kArcher, false},
        {ally, MonsterCategory, 1, kAlly, true},
        {ally, IsLongRangeAtkTarget, 0, 0, true},
        {archer, IsLongRangeAtkTarget, 0, 0, false},
        {ally, IsInvincibleTime, 0, 0, true},
        {archer, IsInvincibleTime, 0, 0, false},
        {archer, Weak, 0, 0, true},
        {ally, Weak, 0, 0, false},
        {ally, MPLess, 4, 0, true},
        {ally, MPLess, 3, 0, false},
        {ally, IsEnoughMp, 1, 0, true},
        {ally, IsEnoughMp, 3, 0, false},
        {ally, IsSkillGroundHit, 1, 0, false},
        {ally, IsBoss, 0, 0, false},
        {puppet(kBoss, {0, 0}), IsBoss, 0, 0, true},
    };
    for (const auto& [owner, kind, first, second, expected] : cases) {
        EXPECT_EQ(holds(owner, kind, first, second), expected)
            << static_cast<int>(kind) << " " << first << " " << second;
    }
}

// The second parameter chooses whose cooldown counts: 0 the owner's, 1 the target's, and any other
// value that of monsters with this type id, of which one that is ready is enough.
TEST_F(AIConditionsTest, ACooldownCanBeOnesOwnTheTargetsOrThatOfAnyMonsterOfAType) {
    begin();
    LandMonster* ally = puppet(kAlly, {0, 0});
    LandMonster* grunt = puppet(kGrunt, {100, 0});
    ai(ally).addHostility(grunt, 10);
    // Made once and asked again after each change, so the answers must follow the cooldowns as
    // they are now.
    const auto own = make(ally, IsSkillCDEnd, 2, 0);
    const auto targets = make(ally, IsSkillCDEnd, 2, 1);
    const auto anyGrunts = make(ally, IsSkillCDEnd, 2, kGrunt);
    EXPECT_TRUE(own->evaluate() && targets->evaluate() && anyGrunts->evaluate());

    ai(grunt).resetSkillCD(2);
    EXPECT_TRUE(own->evaluate());
    EXPECT_FALSE(targets->evaluate() || anyGrunts->evaluate());
    // The first grunt is still cooling down; this second one, which has not used the skill, is
    // enough to turn the answer.
    puppet(kGrunt, {200, 0});
    EXPECT_TRUE(anyGrunts->evaluate());

    ai(ally).resetSkillCD(2);
    // Moves only the cooldown list on by three seconds, without running the battle.
    ai(ally).getSkillCDList().doUpdate(3);
    EXPECT_FALSE(own->evaluate()) << "the skill's own time holds, not the default two seconds";
}

TEST_F(AIConditionsTest, CountsGoBySideAndLeaveOutTheNeutral) {
    begin();
    LandMonster* ally = puppet(kAlly, {0, 0});
    puppet(kBystander, {-50, 0});
    // Holds although the ally and the neutral bystander are on the stage, so neither counts as an
    // enemy.
    EXPECT_TRUE(holds(ally, MonstersIsZero));
    spawn(kBarrel, {30, 0});
    EXPECT_FALSE(holds(ally, EntityInSight, 500)) << "an ally spares barrels";

    LandMonster* grunt = puppet(kGrunt, {100, 0});
    puppet(kGrunt, {-200, 0});
    EXPECT_FALSE(holds(ally, MonstersIsZero));
    // The grunts stand 100 to one side and 200 to the other, and the range includes its limit: at
    // 199 the farther one drops out and one side is empty.
    EXPECT_TRUE(holds(ally, SelfMonstersOnBothSides, 200));
    EXPECT_FALSE(holds(ally, SelfMonstersOnBothSides, 199));
    // The second parameter is a minimum: three are found, so asking for three holds and asking for
    // four does not.
    EXPECT_TRUE(holds(ally, SelfHasMonstersNum, 200, 3));
    EXPECT_FALSE(holds(ally, SelfHasMonstersNum, 200, 4));
    EXPECT_TRUE(holds(grunt, SelfHasMonstersNum, 100, 2)) << "the hero and the ally";
    EXPECT_TRUE(holds(grunt, HasMonsterNum, 200, 2));
    EXPECT_FALSE(holds(grunt, HasMonsterNum, 200, 3));

    entities().createItem(1, 10, kObjectGoldDrop);
    // With 0 an item of whatever kind counts; with a kind given only that kind does, so the gold
    // on the ground does not stop the check for equipment from holding.
    EXPECT_FALSE(holds(ally, ItemsIsZero, 0) || holds(ally, ItemsIsZero, kObjectGoldDrop));
    EXPECT_TRUE(holds(ally, ItemsIsZero, kObjectEquipDrop));

    // Made before the message arrives, so this shows that a condition already in use notices the
    // change.
    const auto passed = make(ally, CurrentScenePassed);
    EXPECT_FALSE(passed->evaluate());
    push(MSG_CURRENT_SCENE_PASSED{});
    EXPECT_TRUE(passed->evaluate());
}

} // namespace
