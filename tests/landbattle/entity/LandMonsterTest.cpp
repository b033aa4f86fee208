/*
 * Checks how monsters, training dummies and drops are set up from their table rows and how they
 * enter the stage. Rows are added or edited before the entity that reads them is created, because
 * that is when side, type and attributes are settled. An entrance is played by a LandDisplay that
 * stands in for the entity, which itself joins the stage only when the entrance is over. The last
 * test stages many states together for a screenshot.
 */
#include "engine/text/Label.h"
#include "landbattle/HurtLabelMgr.h"
#include "landbattle/LandShadow.h"
#include "landbattle/controller/ControllerNetPlayer.h"
#include "landbattle/entity/LandDisplay.h"
#include "landbattle/entity/LandDummy.h"
#include "landbattle/entity/LandItem.h"
#include "logic/logicSetting/LogicSetting.h"
#include "tests/landbattle/FighterTest.h"

#include <fmt/format.h>

namespace {

class LandMonsterTest : public FighterTest {
protected:
    static constexpr int kSpawnRow = 1;

    engine::RefPtr<LandDisplay> showEntrance(BattleEntity* entity, int row) {
        entity->setPosition(600, 120);
        auto display = LandDisplay::create(entity, row);
        LogicBattle::getSingleton()->addDisplayEntity(display.get());
        return display;
    }
};

// No stage is needed, as the translation tables are static. Ids up to 5 mean the same for all
// three kinds; from there they part, so that 7 is defence for a player but attack for a monster or
// dummy. An id without a slot gives an empty optional.
TEST(AttrTransTest, EachKindHasItsOwnIdsBeyondTheFifth) {
    const std::optional<AttrSlot> none;
    const struct {
        int id;
        std::optional<AttrSlot> player, monster, dummy;
    } cases[] = {
        {0, none, none, none},
        {5, kSlotCritical, kSlotCritical, kSlotCritical},
        {6, kSlotAttack, none, none},
        {7, kSlotDefence, kSlotAttack, kSlotAttack},
        {10, kSlotMpRecovery, none, none},
        {11, none, kSlotHit, kSlotHit},
        {12, kSlotLevel, none, none},
        {15, none, kSlotMpRecovery, kSlotMpRecovery},
        {17, none, kSlotLevel, none},
        {18, none, none, kSlotLevel},
    };
    for (const auto& [id, player, monster, dummy] : cases) {
        EXPECT_EQ(LandPlayer::g_PlayerTrans.slotOf(id), player) << id;
        EXPECT_EQ(LandMonster::g_MonsterTrans.slotOf(id), monster) << id;
        EXPECT_EQ(LandDummy::g_DummyTrans.slotOf(id), dummy) << id;
    }
}

TEST_F(LandMonsterTest, AMonsterOfLevelZeroTakesTheHerosLevelAndTheLastFittingAttributes) {
    addRows("cfg_default_wave", "200111,0,0,0,0,0,0,0,0,0,7\n");
    // Rows 1 and 2 both cover the hero's level, and the later one wins with 222 health. Row 3
    // differs in its fourth field and row 4 ends at level 39, so neither fits, though both come
    // later.
    addRows("numeral_enemy", "1,1,99,1,7,111,0,0,0,0,0,0,0\n"
                             "2,40,60,1,7,222,0,0,0,0,0,0,0\n"
                             "3,40,60,3,7,333,0,0,0,0,0,0,0\n"
                             "4,1,39,1,7,444,0,0,0,0,0,0,0\n");
    enterStage();
    edit<CDatasetEnemyData>(kGoblin).level = 0;
    const LandMonster& scaled = spawn(kGoblin);
    EXPECT_EQ(scaled.getLevel(), hero().getLevel());
    EXPECT_EQ(scaled.getMaxHp(), 222);
    // The slime's row keeps its own level, so its health comes straight from that row and not from
    // the added ones.
    EXPECT_EQ(spawn(kSlime).getMaxHp(), findRow<CDatasetEnemyData>(kSlime)->attributes.hp);
    EXPECT_FALSE(LandMonster::create(1, 999999, true));
}

TEST_F(LandMonsterTest, TheRowsDecideSideControlAndTurning) {
    enterStage();
    // Created directly, as the test looks only at what the row decides and doesn't need the barrel
    // on the stage.
    const auto barrel = LandMonster::create(1, kBarrel, true);
    EXPECT_EQ(barrel->getObjectType(), kObjectBreakable);
    EXPECT_TRUE(dynamic_cast<ControllerNetPlayer*>(barrel->getController()));
    EXPECT_FALSE(has(*barrel, Buffer::kRigid)) << "it takes no buffs";

    // The type is changed before the spawn. A trap can't be made dizzy, so the call returns false.
    edit<CDatasetEnemyData>(kSlime).type = EnemyType::Trap;
    EXPECT_FALSE(spawn(kSlime).toDizzy(1));

    edit<CDatasetEnemyData>(kGoblin).type = EnemyType::Ally;
    edit<CDatasetRes_enemyData>(kGoblin).facing = MonsterFacing::Unflipped;
    LandMonster& ally = spawn(kGoblin);
    ally.setDirection(false);
    EXPECT_FALSE(ally.isFlippedX());
    // An ally fights on the hero's side, yet keeps an object type of its own.
    EXPECT_EQ(ally.getSide(), kSideHero);
    EXPECT_EQ(ally.getObjectType(), kObjectFriendlyMonster);
}

TEST_F(LandMonsterTest, ABossStandsUpRigidForLongerWithItsLevel) {
    enterStage();
    // Levels 14 and 15 lie on either side of a step in the duration. Each gets a new boss, so that
    // no rigid time is left over from the one before.
    for (const auto& [level, seconds] : {std::pair{14, 1.5f}, {15, 2.0f}, {90, 3.0f}}) {
        LandMonster& boss = spawn(kBoss);
        // The level must be set before he stands up, since it decides how long the buff lasts.
        boss.setAttr(kSlotLevel, level);
        boss.onStandUp();
        EXPECT_NEAR(secondsWhile([&] { return has(boss, Buffer::kRigid); }), seconds, 0.05f) << level;
    }
}

TEST_F(LandMonsterTest, AShadowLiesOnTheGroundWhateverTheFiguresScale) {
    enterStage();
    for (const float scale : {1.0f, 2.0f, 0.5f}) {
        LandMonster& monster = spawn(kGoblin);
        monster.setScale(scale);
        monster.setBodyScale(scale);
        const LandShadow* shadow = nullptr;
        for (const auto& child : monster.getChildren()) {
            // Keeps the first shadow found and passes over the remaining children.
            shadow = shadow ? shadow : dynamic_cast<const LandShadow*>(child.get());
        }
        ASSERT_TRUE(shadow);
        monster.setPosition(monster.getPosition() + engine::Point{1, 0}); // so that the shadow follows
        ShadowMgr::getInstance()->correctShadow();
        // The shadow's position is given in the scaled space of its parent, so both points are
        // converted to world coordinates before they are compared.
        const float feet = monster.convertToWorldSpace(monster.getAnchorPointInPoints()).y;
        const float ground = shadow->getParent()->convertToWorldSpace(shadow->getPosition()).y;
        EXPECT_NEAR(ground, feet, 0.5f) << scale;
    }
}

TEST_F(LandMonsterTest, OnlyTheGreaterMonstersAreNamedAndOnlyWhileTheSettingIsOn) {
    enterStage();
    LogicSetting::getSingleton()->setDisplayMonsterName(false);
    const LandMonster& boss = spawn(kBoss);
    const LandMonster& goblin = spawn(kGoblin);
    EXPECT_FALSE(boss.getNameLabel());
    // The boss was spawned while names were off and gets his label as soon as they are switched
    // on, without being spawned again.
    LogicSetting::getSingleton()->setDisplayMonsterName(true);
    EXPECT_EQ(boss.getNameLabel()->getText(), boss.getEnemyRow().name);
    EXPECT_FALSE(goblin.getNameLabel());
}

TEST_F(LandMonsterTest, AMonsterRunsInAsAGhostAndAppearsUnlessItDiesOnTheWay) {
    addRows("cfg_refresh_list", "1,0,1,0,0,0,0,2,3,0\n");
    enterStage();
    LandMonster* runner = entities().createMonsterNet(1, kGoblin);
    LandMonster* doomed = entities().createMonsterNet(2, kGoblin);
    const auto ghost = showEntrance(runner, kSpawnRow);
    const auto doomedGhost = showEntrance(doomed, kSpawnRow);
    // The ghost starts 600 units to the left of where the monster will stand, on the same lane.
    EXPECT_EQ(ghost->getPosition(), engine::Point(0, 120));

    // A death during the run ends the entrance in the next frame, and the monster never reaches
    // the stage.
    doomed->toDead();
    step();
    EXPECT_FALSE(doomedGhost->getParent());
    // The ghost runs at the monster's own speed, so the entrance takes 600 divided by that speed,
    // give or take three frames of 0.02 s.
    EXPECT_NEAR(secondsWhile([&] { return !runner->isRunning(); }), 600 / runner->getSpeedX(), 0.06f);
    EXPECT_FALSE(ghost->getParent());
    EXPECT_FALSE(doomed->getParent());
}

TEST_F(LandMonsterTest, ADropThatIsTakenAwayDuringItsJumpNeverLands) {
    enterStage();
    // The references keep both items alive, so that the one taken away can still be asked for its
    // parent afterwards.
    const engine::RefPtr<LandItem> kept = entities().createItem(1, 10, kObjectGoldDrop);
    const engine::RefPtr<LandItem> taken = entities().createItem(2, 10, kObjectGoldDrop);
    showEntrance(kept.get(), 0);
    showEntrance(taken.get(), 0);
    // Removed by its object id while the jump is still under way; the entrance must not bring it
    // back when it ends.
    LogicBattle::getSingleton()->removeItem(2);
    stepSeconds(0.6f);
    EXPECT_TRUE(kept->isRunning());
    // A drop may land up to 200 units to either side of where it was placed.
    EXPECT_NEAR(kept->getPositionX(), 600, 200);
    EXPECT_FALSE(taken->getParent());
}

TEST_F(LandMonsterTest, TheCastInItsStates) {
    enterStage();
    edit<CDatasetRes_enemyData>(kSlime).hueShift = 120;
    LandMonster& boss = spawn(kBoss, {820, 150});
    LandMonster& flying = spawn(kGoblin, {480, 190});
    LandMonster& dizzy = spawn(kGoblin, {620, 90});
    // Beside the stick, where the client that drives it keeps it.
    LandMonster& dead = spawn(kGoblin, {340, 200});
    spawn(kSlime, {450, 60}).setAttrValue(kAttrHp, 50);
    // Half health makes the boss's bar show, and the dizziness of 5 s outlasts the roughly 1.5 s
    // until the picture is taken.
    boss.setDirection(false);
    boss.setAttrValue(kAttrHp, boss.getMaxHp() / 2);
    boss.toDizzy(5);
    dizzy.toDizzy(5);
    dead.toDead();
    stepSeconds(1);
    // Thrown up only after the others have had a second to settle, because he must still be in the
    // air 0.46 s later.
    flying.setForce(0, 1800);
    stepSeconds(0.2f);
    HurtLabelMgr* labels = HurtLabelMgr::getInstance();
    labels->addHurtLabel(&dizzy, HurtLabelType::HeroCritical, "1208");
    labels->addHurtLabel(&hero(), HurtLabelType::HpRestored, "+350");
    labels->addHurtLabel(&dead, HurtLabelType::OtherMiss, "");
    labels->addHurtLabel(&boss, HurtLabelType::HeroBlow, "104");
    stepSeconds(0.26f);
    EXPECT_TRUE(flying.isInState(State::Fly));
    screenshot("entity_states");
}

} // namespace
