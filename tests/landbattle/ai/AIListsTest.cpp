/*
 * Checks how an AI remembers whom it hates, who called for help and which skills are cooling down.
 * The first test works a HostilityList directly, so time passes for it only through doUpdate. The
 * second goes through a monster's controller, where frames and battle events remove entries, and
 * the third needs no battle at all.
 */
#include "landbattle/ai/HostilityList.h"
#include "landbattle/ai/SKillCDList.h"
#include "tests/landbattle/ai/AITest.h"

namespace {

using AIListsTest = AITest;

TEST_F(AIListsTest, HateForPlayersFadesOnlyAmongRivalsAndTheTargetChangesOnlyWithNewHate) {
    begin();
    LandMonster* ally = puppet(kAlly, {50, 0});
    HostilityList list(puppet(kGrunt, {100, 0}));

    list.addHostility(&hero(), 100);
    list.doUpdate(5);
    EXPECT_EQ(list.getPoints(&hero()), 100u);

    list.addHostility(ally, 88);
    // With a rival in the list the hero loses 5 points a second, while the ally's 88 stay as they
    // are.
    for (const unsigned left : {95u, 90u, 85u}) {
        list.doUpdate(1);
        EXPECT_EQ(list.getPoints(&hero()), left);
    }
    EXPECT_EQ(list.getPoints(ally), 88u);
    EXPECT_EQ(list.getTarget(), &hero());
    // The ally's 88 have already overtaken the hero's 85, but the target is chosen afresh when
    // hate is added, even if it is zero points.
    list.addHostility(ally, 0);
    EXPECT_EQ(list.getTarget(), ally);

    for (int second = 0; second < 100; ++second) {
        list.doUpdate(1);
    }
    // Sixteen seconds take 85 down to 5, and the rest change nothing.
    EXPECT_EQ(list.getPoints(&hero()), 5u);
}

TEST_F(AIListsTest, WhoeverDiesLeavesOrIsDestroyedIsForgotten) {
    begin();
    LandMonster* dying = puppet(kAlly, {0, 0});
    LandMonster* destroyed = puppet(kAlly, {0, 0});
    ControllerEntityAI& monster = ai(puppet(kGrunt, {100, 0}));
    monster.addHostility(dying, 30);
    monster.addHostility(destroyed, 20);
    monster.getCallhelpList().addCallhelp(destroyed, 3);

    dying->toDead();
    stepSeconds(1.1f);
    EXPECT_EQ(monster.getHostilityTarget(), destroyed);

    destroyed->removeFromParent();
    entities().monsters.removeEntity(destroyed->getObjectId());
    // The hero is next because puppet() gave her one point.
    EXPECT_EQ(monster.getHostilityTarget(), &hero());
    EXPECT_EQ(monster.getCallhelpTarget(), nullptr);

    LogicBattle::getSingleton()->fireEvent(LogicBattle::kTeammateLeft, EventEntity(&hero()));
    EXPECT_EQ(monster.getHostilityTarget(), nullptr);
}

TEST(SKillCDListTest, APositionCoolsDownFromItsResetAndAnUnknownOneNeverDoes) {
    SKillCDList cooldowns;
    cooldowns.setCDTime(1, 5);
    cooldowns.setCDTime(6, 0);
    EXPECT_FALSE(cooldowns.isInCD(1));

    cooldowns.resetCDTime(1);
    cooldowns.resetCDTime(2);
    cooldowns.doUpdate(2);
    EXPECT_TRUE(cooldowns.isInCD(1));
    EXPECT_FALSE(cooldowns.isInCD(2));
    cooldowns.doUpdate(3);
    EXPECT_FALSE(cooldowns.isInCD(1));
    // Positions 0 and 6 count as cooling down although neither was reset.
    EXPECT_TRUE(cooldowns.isInCD(0));
    EXPECT_TRUE(cooldowns.isInCD(6));
}

} // namespace
