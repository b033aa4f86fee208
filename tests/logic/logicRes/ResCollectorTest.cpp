#include "logic/logicRes/ResCollector.h"

#include "tests/data/DataTest.h"

#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Fields of a row after its id.
constexpr int kSkillFields = 52;
constexpr int kSkillAction = 16; // counted from the first field after the id

class ResCollectorTest : public DataTest {
protected:
    // A row of `fields` fields after the id: "0" except where `set` says.
    static std::string row(int id, int fields, const std::map<int, std::string>& set) {
        std::string line = std::to_string(id);
        for (int field = 1; field <= fields; ++field) {
            const auto value = set.find(field);
            line += ',' + (value != set.end() ? value->second : std::string("0"));
        }
        return line + '\n';
    }

    void writeSkill(int id, int action) {
        m_skills += row(id, kSkillFields, {{1, "Skill"}, {2, "Strikes"}, {kSkillAction, std::to_string(action)}});
        m_package.write("csv/skill.csv", m_skills);
    }

    // An action or weapon with one picture page of the given name.
    void writeAction(int id, const std::string& page) {
        m_actions += row(id, 4, {{1, "1"}, {2, page}});
        m_package.write("csv/action.csv", m_actions);
    }
    void writeWeapon(int id, const std::string& page) {
        m_weapons += row(id, 5, {{1, "1"}, {2, page}});
        m_package.write("csv/weapon.csv", m_weapons);
    }

    std::vector<std::string> pagesOfSkill(int skillId, ResCollector::Bases bases) {
        ResCollector collector;
        collector.loadSkill(skillId, bases);
        std::vector<std::string> names;
        for (const ResInfo& page : collector.getPages()) {
            names.push_back(page.name);
        }
        return names;
    }

private:
    std::string m_skills, m_actions, m_weapons;
};

TEST_F(ResCollectorTest, ASkillLoadsItsActionAndTheWeaponThatGoesWithIt) {
    writeSkill(1, 11);
    writeAction(11, "hero_strike");
    writeAction(20'000'011, "fashion_strike");
    writeWeapon(10'011, "sword_strike");
    writeWeapon(20'010'011, "fashion_sword_strike");

    EXPECT_THAT(pagesOfSkill(1, {.weapon = 10'000}), ElementsAre("hero_strike", "sword_strike"));
    EXPECT_THAT(pagesOfSkill(1, {.weapon = 10'000, .fashion = 20'000'000}),
                ElementsAre("fashion_strike", "fashion_sword_strike"));
    EXPECT_THAT(pagesOfSkill(1, {}), ElementsAre("hero_strike")) << "no weapon";
}

// A skill without an action of its own has no weapon page either: the weapon base alone is no weapon's id.
TEST_F(ResCollectorTest, ASkillWithoutAnActionAsksForNoWeapon) {
    writeSkill(2, 0);
    writeWeapon(10'000, "weapon_base");

    EXPECT_THAT(pagesOfSkill(2, {.weapon = 10'000}), IsEmpty());
    EXPECT_THAT(pagesOfSkill(0, {.weapon = 10'000}), IsEmpty()) << "skill 0";
}

} // namespace
