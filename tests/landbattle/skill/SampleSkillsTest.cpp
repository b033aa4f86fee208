#include "devserver/features/Hero.h"
#include "devserver/features/Skills.h"
#include "tests/landbattle/skill/FightTest.h"

#include <algorithm>

namespace {

class SampleSkillsTest : public FightTest {
protected:
    // The AI walks into a skill's range of distances and casts, so a blow from either end has to arrive.
    void expectReach(LandEntity& caster, LandEntity& target, const CDatasetSkillData& skill) {
        for (const int distance : {std::max(skill.minAttackDistance, 40), skill.maxAttackDistance}) {
            waitUntil([&] { return target.isInFixState(EntityStateType::Idle); });
            target.getBufferState().clearBuffers();
            target.onStandUp();
            target.getBufferState().clearBuffers();
            caster.setPosition(kStart);
            caster.setDir(false);
            target.setPosition(kStart + engine::Point(static_cast<float>(distance) * caster.getScale(), 0));
            devserver::Hero::restoreHealthAndMana(*m_field->roles().front());
            step(3);
            m_blows.clear();
            cast(caster, skill.id);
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
            if (skill.actionId / kActionsPerBase == figure) {
                expectReach(monster, hero(), skill);
            }
        }
        referee().dismissMonsters(*m_field);
    }
}

class CareerSkillsTest : public SampleSkillsTest, public testing::WithParamInterface<EDT_CAREER> {
protected:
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
        if (skill.career == GetParam() && skill.level == 1) {
            expectReach(hero(), slime, skill);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Careers, CareerSkillsTest, testing::ValuesIn(kPlayableCareers));

} // namespace
