// A stage with nobody in it but the hero, and monsters whose AI a test works by hand.
#pragma once

#include "data/records/MonsterRecords.h"
#include "landbattle/ai/ControllerEntityAI.h"
#include "landbattle/entity/LandMonster.h"
#include "logic/logicBattle/LogicBattle.h"
#include "logic/logicMap/LogicMask.h"
#include "tests/support/WorldTest.h"

#include <cstdint>
#include <fmt/format.h>
#include <string>
#include <string_view>

class AITest : public WorldTest {
protected:
    // Each is a row of enemy.csv and of res_enemy.csv. Skill 1 reaches 0 to 90, and skill 2 from 90 to 280.
    enum Kind { kGrunt = 9901, kGiant, kArcher, kBoss, kAlly, kBarrel, kBystander };
    // It has only the rows that a test adds.
    static constexpr int kTestGroup = 99;
    static constexpr engine::Point kHeroPlace{800, 120};

    void begin() {
        addMonsterRows();
        enterTown(veteran());
        enterBattle(firstStageScreen());
        hero().setPosition(kHeroPlace);
    }

    LandMonster* spawn(int kind, engine::Point fromHero) {
        LandMonster* monster = entities().createMonster(++m_lastId, kind);
        monster->setPosition(hero().getPosition() + fromHero);
        LogicBattle::getSingleton()->addMonsterDisplay(monster);
        return monster;
    }

    // With its AI off, and the hero as its target.
    LandMonster* puppet(int kind, engine::Point fromHero) {
        LandMonster* monster = spawn(kind, fromHero);
        ai(monster).toggleAI(false);
        ai(monster).addHostility(&hero(), 1);
        step();
        return monster;
    }

    static ControllerEntityAI& ai(const LandEntity* entity) { return *ControllerEntityAI::of(entity); }
    // Where the AI keeps the smallest monsters: their lane in the fight. A larger one keeps to a narrower lane.
    static const engine::Rect& walkArea() { return LogicMask::getSingleton()->getMonsterLaneRect(); }
    static engine::Point fromHero(const LandEntity* entity) { return entity->getPosition() - hero().getPosition(); }

private:
    void addMonsterRows() {
        std::string enemies;
        std::string displays;
        const auto add = [&](Kind kind, EnemyType type, float scale, int group, int side) {
            enemies += fmt::format("{0},Test,1,{1},{0},100000,50,0,1,0,0,0,0,0\n", int{kind}, static_cast<int>(type));
            displays += fmt::format("{},11,{},111111,111121,0,0,0,200,0,0,{},0,0,0,0,0,130,"
                                    "icon/head/goblin.png,0,0,0,1,0.05,0,0,0,0,{},0,1,1\n",
                                    int{kind}, scale, group, side);
        };
        add(kGrunt, EnemyType::Common, 1, kTestGroup, kSideEnemy);
        add(kGiant, EnemyType::Common, 1.5f, kTestGroup, kSideEnemy);
        add(kArcher, EnemyType::Common, 1, 29, kSideEnemy);
        add(kBoss, EnemyType::Boss, 1, kTestGroup, kSideEnemy);
        add(kAlly, EnemyType::Ally, 1, kTestGroup, kSideHero);
        add(kBarrel, EnemyType::Breakable, 1, 0, kSideEnemy);
        add(kBystander, EnemyType::Common, 1, kTestGroup, kSideNeutral);
        addRows("enemy", enemies);
        addRows("res_enemy", displays);
    }

    std::uint64_t m_lastId = 900'000;
};
