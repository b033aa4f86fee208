/*
 * Runs the whole decision loop of a monster's AI on small tables written by each test. A decision
 * row gives its group, its conditions, its chance, the state to enter and a group of interrupts.
 * Most rows lead to a long march, so the Run state tells whether a decision was taken. The rows
 * must be added before the battle begins.
 */
#include "logic/logicBattle/LogicBattleAI.h"
#include "net/messages/SkillMessages.h"
#include "tests/landbattle/ai/AITest.h"

namespace {

// Its rows lean on the sample conditions 1 (always) and 3 (no target), and the state 31 (cast skill 1).
class ControllerEntityAITest : public AITest {
protected:
    // Hides AITest::begin and calls it last, once the tables are filled. Condition 901 is never
    // true and 902 is of an unknown kind, so a row that names either must not be taken.
    void begin(std::string_view decisions, std::string_view interrupts = "") {
        addRows("ai_condition", "901,never,6001,1,0,0\n"
                                "902,no such kind,6008,0,0,0\n");
        addRows("ai_state_node", "901,march,8020,10,2000,0\n"
                                 "902,change sides,8013,0,98,0\n");
        addRows("ai_config", decisions);
        addRows("ai_interrupt", interrupts);
        AITest::begin();
    }

    static bool marches(const LandEntity* entity) { return entity->isInState(EntityStateType::Run); }
};

// Each row before 9908 fails for one reason: no chance, a false condition alone or beside a true
// one, an unknown kind, a missing condition, an empty expression, a missing state. Row 9908 is the
// first to hold. Had an earlier one or 9909 been taken, the grunt would cast instead of run.
TEST_F(ControllerEntityAITest, AfterASecondItTakesTheFirstDecisionThatIsWholeLuckyAndTrue) {
    // Row 9906 has no conditions, and reading it reports this error.
    expectError("expression.empty()");
    begin("9901,99,1,0,31,0\n"
          "9902,99,901,100,31,0\n"
          "9903,99,1;901,100,31,0\n"
          "9904,99,1;902,100,31,0\n"
          "9905,99,903,100,31,0\n"
          "9906,99,,100,31,0\n"
          "9907,99,1,100,999,0\n"
          "9908,99,1;3,100,901,0\n"
          "9909,99,1,100,31,0\n");
    LandMonster* grunt = spawn(kGrunt, {100, 0});
    stepSeconds(0.96f);
    EXPECT_FALSE(marches(grunt));
    stepSeconds(0.2f);
    EXPECT_TRUE(marches(grunt));
}

// The first interrupt has a condition of an unknown kind and the second has no chance, so neither
// ends the march. The third fires when the health drops to 1.
TEST_F(ControllerEntityAITest, AnInterruptOrTheTargetsDeathEndsADecision) {
    begin("9901,99,2,100,901,90\n", "901,90,902,100\n"
                                    "902,90,1,0\n"
                                    "903,90,41,100\n");
    LandMonster* hurt = spawn(kGrunt, {-500, 0});
    LandMonster* avenged = spawn(kGrunt, {-500, 50});
    LandMonster* victim = puppet(kAlly, {0, 0});
    ai(hurt).addHostility(&hero(), 1);
    ai(avenged).addHostility(victim, 1);
    stepSeconds(1.5f);
    ASSERT_TRUE(marches(hurt) && marches(avenged));

    // Without a target it does not take the same decision again.
    ai(hurt).switchHostilityTarget(0);
    stepSeconds(0.3f);
    ASSERT_TRUE(marches(hurt));
    hurt->setAttr(kSlotHp, 1);
    victim->toDead();
    stepSeconds(0.2f);
    EXPECT_FALSE(marches(hurt));
    EXPECT_FALSE(marches(avenged));
}

TEST_F(ControllerEntityAITest, NothingIsDecidedWhilePausedDizzyOrReelingFromALethalBlow) {
    begin("9901,99,1,100,901,0\n");
    LandMonster* dizzy = spawn(kGrunt, {-500, 0});
    LandMonster* weak = spawn(kGrunt, {-500, 50});
    weak->setHpFloored(true);
    step();
    dizzy->toDizzy(4);
    // The cooldown runs out during the dizziness, so it is the decisions that stop, not the
    // passing of time.
    ai(dizzy).resetSkillCD(1);
    stepSeconds(3.5f);
    EXPECT_FALSE(marches(dizzy) || marches(weak));
    EXPECT_FALSE(ai(dizzy).isInSkillCD(1));

    weak->setHpFloored(false);
    // By now 4.5 seconds have passed, so the 4 seconds of dizziness are over too.
    stepSeconds(1);
    EXPECT_TRUE(marches(dizzy) && marches(weak));
    LogicBattleAI::getSingleton()->aiPaused = true;
    // A pause also ends a march that is under way.
    step(2);
    EXPECT_FALSE(marches(dizzy));
}

// Group 99 does nothing but switch to 98, whose one row marches, so a running grunt proves that
// the new group decides.
TEST_F(ControllerEntityAITest, ANewGroupTakesOverAndGoesOnReportingMoves) {
    begin("9801,98,1,100,901,0\n"
          "9901,99,1,100,902,0\n");
    LandMonster* grunt = spawn(kGrunt, {100, 0});
    waitUntil([&] { return marches(grunt); });
    EXPECT_EQ(ai(grunt).getAIGroup(), 98);
    EXPECT_TRUE(ai(grunt).reportsMoves());
}

TEST_F(ControllerEntityAITest, AWalkerGoesRoundARoadBlock) {
    addRows("cfg_mask", fmt::format("9901,{},1000,100,100,400\n", firstStageScreen()));
    begin("9901,99,1,100,901,0\n");
    // It starts at 900 and the block begins at 1000, so getting past 1150 means it found a way
    // round.
    LandMonster* grunt = spawn(kGrunt, {100, 0});
    waitUntil([&] { return grunt->getPositionX() > 1150; }, 8);
}

} // namespace
