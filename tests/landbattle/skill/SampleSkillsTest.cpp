/*
 * Plays through the skill rows to see that the distances they state fit the reach of the skills.
 * expectReach casts one skill from the near and the far end of its range and wants a blow from
 * both. It runs for monsters against the hero and, per career, for the hero against a slime. A
 * further test wins a whole fight through the buttons on the screen.
 */
#include "app/ui/base/ViewGroup.h"
#include "devserver/features/Hero.h"
#include "devserver/features/Skills.h"
#include "tests/landbattle/skill/FightTest.h"

#include <algorithm>
#include <cmath>

namespace {

class SampleSkillsTest : public FightTest {
protected:
    // The AI walks into a skill's range of distances and casts, so a blow from either end has to arrive.
    void expectReach(LandEntity& caster, LandEntity& target, const CDatasetSkillData& skill) {
        // The near end is at least 40, so a row with a minimum of 0 is tried from 40 and the two
        // do not stand on one spot.
        for (const int distance : {std::max(skill.minAttackDistance, 40), skill.maxAttackDistance}) {
            waitUntil([&] { return target.isInFixState(EntityStateType::Idle); });
            // Many blows in a row, and standing up from them, would make it invincible.
            target.onStandUp();
            target.getBufferState().clearBuffers();
            caster.setPosition(kStart);
            caster.setDir(false);
            // The row's distance is for a caster of scale 1. At scale 1.5 a distance of 200 puts
            // the target 300 away.
            target.setPosition(kStart + engine::Point(static_cast<float>(distance) * caster.getScale(), 0));
            // Gives the hero its health and mana back, so that a long run of casts neither kills
            // it nor leaves it without mana.
            devserver::Hero::restoreHealthAndMana(*m_field->roles().front());
            step(3);
            // Emptied right before the cast, so a late blow from the previous round cannot pass
            // for one of this skill.
            m_blows.clear();
            cast(caster, skill.id);
            // Leaves time for a blow that arrives after the cast itself has ended.
            stepSeconds(0.8f);
            EXPECT_FALSE(m_blows.empty()) << skill.name << " from " << distance;
        }
    }
};

TEST_F(SampleSkillsTest, EveryMonsterReachesAsFarAsItsRowsSay) {
    enterFight();
    for (const int figure : {11, 12, 13, 14, 15, 16, 21, 22}) {
        LandMonster& monster = spawnDummy({300, 0}, figure);
        for (const CDatasetSkillData& skill : allRows<CDatasetSkillData>()) {
            // The whole-number division leaves the action base, which ties a skill to the figure
            // that can perform it.
            if (skill.actionId / kActionsPerBase == figure) {
                expectReach(monster, hero(), skill);
            }
        }
        // Clears the field, so that the next figure is alone with the hero.
        referee().dismissMonsters(*m_field);
    }
}

class CareerSkillsTest : public SampleSkillsTest, public testing::WithParamInterface<EDT_CAREER> {
protected:
    // Level and skills are set before the fight is entered, so the hero arrives with them.
    void SetUp() override {
        devserver::Role& role = newHero("Champion", GetParam());
        role.set(kAttrLevel, 20);
        server().feature<devserver::Skills>().teachAll(role);
        enterFight(role);
    }
};

TEST_P(CareerSkillsTest, EverySkillReachesTheSmallestMonster) {
    LandMonster& slime = spawnDummy({300, 0}, kSlime);
    for (const CDatasetSkillData& skill : allRows<CDatasetSkillData>()) {
        // Higher levels of a skill are left out; one row per skill is tried.
        if (skill.career == GetParam() && skill.level == 1) {
            expectReach(hero(), slime, skill);
        }
    }
}

TEST_P(CareerSkillsTest, WinsAFightWithItsButtons) {
    enum ViewId { kAttack = 10, kFirstSkill, kFourthSkill = 14, kHeroBuffs = 700 };
    for (const auto& [figure, offset] : {std::pair{kGoblin, engine::Point(260, 10)},
                                         {kSkeleton, {330, -10}},
                                         {kWolf, {380, 40}},
                                         {kCultist, {450, -30}}}) {
        // These come from spawn and not spawnDummy, so they keep their own controllers and can
        // fight back.
        setHealth(spawn(figure, offset), 2500);
    }
    stepSeconds(1.8f);
    // Runs from button 14 down to 11. Subtracting kAttack names the screenshots skill4 to skill1.
    for (int button = kFourthSkill; button >= kFirstSkill; --button) {
        waitUntil([] { return hero().isInFixState(EntityStateType::Idle); });
        tap(button);
        stepSeconds(0.34f);
        screenshot(fmt::format("fight_career{}_skill{}", static_cast<int>(GetParam()), button - kAttack));
    }
    EXPECT_TRUE(isShown(view<ViewGroup>(kHeroBuffs)->getChildren().front()));

    // The limit of 200 turns ends the test even if a monster is never beaten; the check on
    // livingFoes then fails.
    for (int turn = 0; turn < 200 && !entities().monsters.empty(); ++turn) {
        const engine::Point way = entities().getMonsterByIndex(0)->getPosition() - hero().getPosition();
        // Walking also turns the hero towards the monster before the attack. A depth difference
        // under 20 is ignored: with way.y at -15 the hero moves along x alone.
        walk({way.x < 0 ? -1.0f : 1.0f, std::abs(way.y) < 20 ? 0 : way.y < 0 ? -1.0f : 1.0f}, 0.1f);
        tap(kAttack);
        stepSeconds(0.4f);
    }
    EXPECT_EQ(m_field->state<devserver::Fight>().livingFoes(), 0);
    EXPECT_EQ(hero().getHp(), onServer(hero()).attributes().hp);
}

INSTANTIATE_TEST_SUITE_P(Careers, CareerSkillsTest, testing::ValuesIn(kPlayableCareers));

} // namespace
