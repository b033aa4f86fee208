// A frame of a stage in which the hero lays about him amid a pack of monsters, none of whom can die.
#include "app/SceneID.h"
#include "bench/TimedGame.h"
#include "data/TableSet.h"
#include "data/records/MonsterRecords.h"
#include "devserver/features/Hero.h"
#include "devserver/features/Maps.h"
#include "devserver/features/Referee.h"
#include "landbattle/entity/LandHero.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicSkillMgr/LogicSkillMgr.h"
#include "net/messages/AreaMessages.h"

#include <algorithm>
#include <cstdlib>
#include <fmt/format.h>
#include <random>
#include <vector>

namespace {

// One hero and one map instance serve the whole run. enter() must succeed first, since it sets the
// m_field that the other methods use. measureWith() then tops the pack up to the size asked for,
// discards a warm-up and times the frames that follow. The second call in main() therefore adds 30
// monsters to the 30 already standing, and the result is judged as a ratio of the two means.
constexpr int kPack = 30;
constexpr int kFrames = 1500;
constexpr int kWarmUpFrames = 300;
constexpr int kFramesPerCast = 40;
constexpr int kEndlessHealth = 100'000'000;

class CrowdedFight : public TimedGame {
public:
    bool enter() {
        const auto screens = server().tables().allRows<CDatasetCfg_scrnData>();
        const auto screen = std::ranges::find(screens, ScreenType::Battle, &CDatasetCfg_scrnData::type);
        if (screen == screens.end() || !enterTown(veteran())) {
            return false;
        }
        auto& maps = server().feature<devserver::Maps>();
        m_field = maps.open(screen->id);
        veteran().send(MSG_ROLE_ABOUT_TO_ENTER_AREA{.areaId = screen->id / 10});
        maps.send(veteran(), *m_field, m_field->place(900, 120));
        return waitUntil([&] { return devserver::Referee::fighterOf(veteran()) != nullptr; });
    }

    FrameTimes measureWith(int monsters) {
        // Counts the living rather than the attempts, because spawnOne() adds nothing when it
        // draws an enemy that is not Common. The table must hold at least one Common enemy for
        // this to end.
        while (m_field->state<devserver::Fight>().livingFoes() < monsters) {
            spawnOne();
        }
        const auto fight = [&](int frame) {
            // One cast every 40 frames: frame 80 is turn 2, frame 81 casts nothing.
            if (frame % kFramesPerCast == 0) {
                castNext(frame / kFramesPerCast);
            }
        };
        measure(kWarmUpFrames, fight);
        return measure(kFrames, fight);
    }

private:
    void spawnOne() {
        const auto enemies = server().tables().allRows<CDatasetEnemyData>();
        const CDatasetEnemyData& enemy = enemies[m_random() % enemies.size()];
        if (enemy.type != EnemyType::Common) {
            return;
        }
        const devserver::MonsterSpawn spawn{enemy.id, veteran().position.x + between(-450, 450), between(30, 220)};
        const std::uint64_t id = server().feature<devserver::Referee>().spawnMonsters(*m_field, {&spawn, 1}).front();
        // The health is raised on this monster's own attributes after the spawn, so the pack keeps
        // its size while it is being timed.
        RoleFightAttribute& attributes = m_field->state<devserver::Fight>().find(id)->ownAttributes;
        attributes.hp = attributes.maxHp = kEndlessHealth;
    }

    void castNext(int turn) {
        // Restored before each cast, so that neither lost health nor spent mana stops the blows in
        // a long run.
        devserver::Hero::restoreHealthAndMana(veteran());
        LandHero* hero = LogicHeroData::hero();
        hero->setDirection(hero->getPositionX() < 900);
        LogicSkillMgr::getSingleton()->castSkill(hero, hero->getSkillAt(kSkillSlot1 + turn % kSkillSlot4), true);
    }

    int between(int low, int high) { return std::uniform_int_distribution(low, high)(m_random); }

    devserver::MapInstance* m_field = nullptr;
    // Default-seeded, so each run draws the same sequence of numbers.
    std::mt19937 m_random;
};

} // namespace

int main() {
    CrowdedFight fight;
    if (!fight.enter()) {
        return EXIT_FAILURE;
    }
    int blows = 0;
    // Connected before measureWith(), so the printed blows include those of the warm-up frames.
    const auto counter = fight.server().feature<devserver::Referee>().blowLanded.connect([&](auto&&...) { ++blows; });
    const auto pack = fight.measureWith(kPack);
    fmt::print(
        "a fight with {} monsters and {} blows: {:.2f} ms a frame, {:.2f} ms at the 99th percentile; budget 2 and 4\n",
        LogicEntityMgr::getSingleton()->monsters.size(), blows, pack.mean, pack.percentile99);
    fmt::print("twice the pack: {:.2f} times that; budget 2.2\n", fight.measureWith(2 * kPack).mean / pack.mean);
}
