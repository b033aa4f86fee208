// The sample content's AI groups in real fights, with the server as referee.

#include "data/Tables.h"
#include "data/records/HeroRecords.h"
#include "devserver/features/Hero.h"
#include "devserver/features/Referee.h"
#include "landbattle/controller/ControllerMainPlayer.h"
#include "landbattle/entity/LandItem.h"
#include "net/messages/SkillMessages.h"
#include "tests/landbattle/ai/AITest.h"

#include <set>
#include <vector>

namespace {

using devserver::MonsterSpawn;
using devserver::Referee;

// Puts a role into a fight on the server and collects the ids of those who land a blow there, as
// the referee reports them.
class SampleGroupsTest : public AITest {
protected:
    void enterFight(devserver::Role& role) {
        enterTown(role);
        role.send(MSG_ROLE_ABOUT_TO_ENTER_AREA{.areaId = firstStageScreen() / 10});
        // The test opens the instance itself so that it can spawn monsters in it and read its
        // state later.
        m_instance = maps().open(firstStageScreen());
        maps().send(role, *m_instance);
        waitForScene(kLandBattleScene);
        // The client's scene can be ready before the server counts the role as present, so both
        // are awaited.
        waitUntil([&] { return !m_instance->roles().empty(); });
        m_blows = referee().blowLanded.connect(
            [this](auto&, const devserver::Fighter& attacker, auto&, int) { m_attackers.insert(attacker.id); });
    }

    Referee& referee() { return server().feature<Referee>(); }

    // One enemy for each look that fights against the hero.
    static std::vector<const CDatasetEnemyData*> foes() {
        // The pointers lead into the loaded table, in the table's order. Every enemy needs a
        // display row, as the lookup is dereferenced unchecked.
        std::vector<const CDatasetEnemyData*> found;
        std::set<std::pair<int, int>> seen;
        for (const auto& enemy : allRows<CDatasetEnemyData>()) {
            const auto& display = *findRow<CDatasetRes_enemyData>(enemy.displayId);
            const bool fights = display.aiGroup != 0 && display.side == kSideEnemy && enemy.type != EnemyType::Ally;
            // The test of fights comes first, so an enemy that does not fight cannot use up a look
            // for one that does. emplace reports true just for the first of a pair.
            if (fights && seen.emplace(display.actionBase, display.aiGroup).second) {
                found.push_back(&enemy);
            }
        }
        return found;
    }

    devserver::MapInstance* m_instance = nullptr;
    std::set<std::uint64_t> m_attackers;
    // Declared after m_attackers and so destroyed before it, because the callback writes to that
    // set.
    engine::Subscription m_blows;
};

TEST_F(SampleGroupsTest, EveryMonsterFindsTheHeroAndLandsABlow) {
    enterFight(veteran());
    ASSERT_GE(foes().size(), 5u);
    for (const CDatasetEnemyData* enemy : foes()) {
        SCOPED_TRACE(enemy->name);
        // An earlier enemy may have moved her, and every enemy is to start 700 away from her.
        hero().setPosition(kHeroPlace);
        const MonsterSpawn spawn{.enemyId = enemy->id, .x = 1500, .y = 200};
        const std::uint64_t id = referee().spawnMonsters(*m_instance, {&spawn, 1}).at(0);
        // The set is not emptied between enemies, so this relies on each spawn having an id of its
        // own.
        waitUntil([&] { return m_attackers.contains(id); }, 40);
        referee().dismissMonsters(*m_instance);
        // Health is filled up after each enemy, so that the blows of many do not add up to the
        // hero's death.
        veteran().set(kAttrHp, veteran().get(kAttrMaxHp));
        stepSeconds(2);
    }
    for (const auto& hit : requests<MSG_HIT_BY_SKILL>()) {
        EXPECT_EQ(hit.attacker.kind, kObjectMonster);
    }
}

class CareerGroupsTest : public SampleGroupsTest, public testing::WithParamInterface<EDT_CAREER> {};

TEST_P(CareerGroupsTest, TheHeroWinsGathersTheDropsAndLeavesByHimself) {
    devserver::Role& role = newHero("Rookie", GetParam());
    // The experience comes before the fight, so the rookie enters it already stronger.
    server().feature<devserver::Hero>().gainExperience(role, 50'000);
    enterFight(role);
    const int weakest = foes().front()->id;
    const MonsterSpawn spawns[] = {{weakest, 900, 40}, {weakest, 1200, 210}, {weakest, 1400, 120}, {weakest, 100, 200}};
    referee().spawnMonsters(*m_instance, spawns);
    // From here the hero's own AI plays, with the group of his career, and the test sends no input
    // for him.
    hero().attachController<ControllerMainPlayer>(hero().getCareerRow()->heroAiGroup)->toggleAI(true);

    waitUntil([&] { return m_instance->state<devserver::Fight>().livingFoes() == 0; }, 60);
    // The drops need a moment to appear. Without it the next wait could end at once, as no item
    // would be there yet.
    stepSeconds(1);
    waitUntil([] { return entities().items.empty(); });
    // An empty ground alone could mean that nothing was dropped, so the pickups are looked for in
    // the server's log.
    EXPECT_THAT(server().log().received<MSG_PICKUP_DROP>(role.id()), testing::Not(testing::IsEmpty()));

    role.send(MSG_CURRENT_SCENE_PASSED{});
    waitUntil([&] { return !server().log().received<MSG_REQUEST_TRANSMIT_TO>(role.id()).empty(); });
}

TEST_P(CareerGroupsTest, AnOpponentClosesInAndFights) {
    enterFight(veteran());
    DummyInfo dummy = referee().dummyOf(newHero("Rival", GetParam()));
    dummy.x = 1200;
    const std::uint64_t id = referee().spawnDummy(*m_instance, dummy);
    waitUntil([&] { return m_attackers.contains(id); });

    // Forgets the blows landed under the first AI, so that the second has to land one itself.
    m_attackers.clear();
    ControllerEntityAI::createArenaAI(entities().getPlayer(id));
    stepSeconds(1);
    waitUntil([&] { return m_attackers.contains(id); });
}

// Runs both tests once for every playable career.
INSTANTIATE_TEST_SUITE_P(Careers, CareerGroupsTest, testing::ValuesIn(kPlayableCareers));

} // namespace
