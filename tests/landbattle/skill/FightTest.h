// The fixture for fights that the development server referees: a hero on an empty stage screen, and monsters to order.
#pragma once

#include "data/Tables.h"
#include "data/records/MonsterRecords.h"
#include "data/records/SkillRecords.h"
#include "devserver/features/Referee.h"
#include "landbattle/buffer/BufferState.h"
#include "landbattle/controller/ControllerNetPlayer.h"
#include "landbattle/entity/LandMonster.h"
#include "landbattle/skill/SkillCache.h"
#include "logic/logicSkillMgr/LogicSkillMgr.h"
#include "tests/support/WorldTest.h"

#include <array>
#include <deque>
#include <functional>
#include <vector>

// Client and server each keep their own figures for a fighter, so the helpers that prepare a
// monster write to both; otherwise the two would work out different blows. Call enterFight before
// the other helpers, because it sets m_field and starts the recording of blows.
class FightTest : public WorldTest {
protected:
    // Action bases of the cast.
    enum Figure { kGoblin = 11, kWolf = 12, kSkeleton = 13, kCultist = 14, kSlime = 15, kWarlord = 21 };

    static constexpr int kStrike = 1011;
    // High enough that the blows of a test do not bring a dummy down, and their sum can be
    // compared with the health it lost.
    static constexpr int kDummyHp = 1'000'000;
    static constexpr engine::Point kStart{600, 120};

    // The event tells a plain blow, a critical one and a miss apart. The target is there to be
    // compared, and is not owned.
    struct Blow {
        int event;
        LandEntity* target;
        int amount;
    };

    void enterFight() { enterFight(veteran()); }
    void enterFight(devserver::Role& role) {
        enterTown(role);
        const int screenId = firstStageScreen();
        // The area id is the screen id without its last digit, so a screen 1234 would lie in area
        // 123.
        role.send(MSG_ROLE_ABOUT_TO_ENTER_AREA{.areaId = screenId / 10});
        m_field = maps().open(screenId);
        maps().send(role, *m_field, m_field->place(static_cast<int>(kStart.x), static_cast<int>(kStart.y)));
        // The subscriptions below start after the server has its fighter and things have settled,
        // so m_blows begins with what the test itself sets off.
        waitUntil([&] { return devserver::Referee::fighterOf(role) != nullptr; });
        settle();
        for (const int event :
             {LogicSkillMgr::kBlowLanded, LogicSkillMgr::kCriticalLanded, LogicSkillMgr::kBlowMissed}) {
            m_subscriptions.add(&skills(), event, [this, event](const EventSkillAtk& blow) {
                m_blows.push_back({event, blow.target, blow.amount});
            });
        }
    }

    static LogicSkillMgr& skills() { return *LogicSkillMgr::getSingleton(); }
    devserver::Referee& referee() { return server().feature<devserver::Referee>(); }
    devserver::Fighter& onServer(const LandEntity& entity) {
        // The result of find is used unchecked: the entity must already be part of the server's
        // fight.
        return *m_field->state<devserver::Fight>().find(entity.getObjectId());
    }

    // `offset` is from the hero.
    LandMonster& spawn(int figure, engine::Point offset) {
        // Takes the first enemy row whose display row has this action base, so a test names a look
        // and not an enemy id.
        const auto* enemy = findRowIf<CDatasetEnemyData>([figure](const CDatasetEnemyData& row) {
            return findRow<CDatasetRes_enemyData>(row.displayId)->actionBase == figure;
        });
        const engine::Point place = hero().getPosition() + offset;
        const devserver::MonsterSpawn spawn{enemy->id, static_cast<int>(place.x), static_cast<int>(place.y)};
        const std::uint64_t id = referee().spawnMonsters(*m_field, std::array{spawn}).front();
        // The server makes the monster at once, but the client has it later, and its picture later
        // still. The reference is valid after both.
        waitUntil([id] { return entities().getMonster(id) && entities().getMonster(id)->getDisplayFrame(); });
        return *entities().getMonster(id);
    }

    // Stands still, and neither dodges, resists nor dies.
    LandMonster& spawnDummy(engine::Point offset, int figure = kGoblin) {
        LandMonster& monster = spawn(figure, offset);
        // Replaces the monster's own controller, so that it no longer acts by itself.
        monster.attachController<ControllerNetPlayer>();
        monster.setResistance(0, 0);
        monster.setAttr(kSlotDefence, 0);
        monster.setAttr(kSlotDodge, 0);
        onServer(monster).ownAttributes.defence = 0;
        onServer(monster).ownAttributes.dodge = 0;
        setHealth(monster, kDummyHp);
        return monster;
    }

    // Writes the maximum and the current health on both sides, so the monster starts with full
    // health.
    void setHealth(LandMonster& monster, int hp) {
        monster.setAttr(kSlotMaxHp, hp);
        monster.setAttr(kSlotHp, hp);
        onServer(monster).ownAttributes.maxHp = hp;
        onServer(monster).ownAttributes.hp = hp;
    }

    // On the client alone.
    void changeSkill(int id, const std::function<void(CDatasetSkillData&)>& change) {
        CSkill* skill = SkillCache::getSingleton()->GetSkill(id);
        // Copies the row in use at the moment, so a second change to the same skill builds on the
        // first.
        change(m_changedSkills.emplace_back(*skill->getInfo()));
        skill->setInfo(&m_changedSkills.back());
    }

    // Returns while the cast is still running, for tests that look at its middle or cut it short.
    void startCast(LandEntity& caster, int skillId, std::uint32_t serial = 0) {
        EXPECT_TRUE(skills().castSkill(&caster, skillId, true, serial)) << skillId;
        waitUntil([&] { return caster.isInFixState(EntityStateType::Skill); });
    }

    void cast(LandEntity& caster, int skillId, std::uint32_t serial = 0) {
        startCast(caster, skillId, serial);
        waitUntil([&] { return !caster.isInState(EntityStateType::Skill); });
        // The few extra steps let what the end of the cast sets off come through before the test
        // looks.
        step(3);
    }

    devserver::MapInstance* m_field = nullptr;
    std::vector<Blow> m_blows;

private:
    // Skills point at these rows. Adding to the end of a deque leaves references to its elements
    // valid, which a growing vector would not.
    std::deque<CDatasetSkillData> m_changedSkills;
    Subscriptions m_subscriptions;
};
