// A record from the server that names a career, monster, drop, trap, pet, skill, buff or item that the tables lack is
// left out, with a line in the log, and the world goes on: here each such record in turn, then the hero still walks.
#include "engine/core/Log.h"
#include "landbattle/entity/LandMonster.h"
#include "logic/logicBattle/LogicBattle.h"
#include "logic/logicPet/LogicPet.h"
#include "logic/logicProp/LogicProp.h"
#include "logic/logicSkillMgr/LogicSkillPlayer.h"
#include "logic/logicTeam/LogicTeam.h"
#include "logic/logicTitle/LogicTitle.h"
#include "net/messages/FightMessages.h"
#include "net/messages/ItemMessages.h"
#include "net/messages/PetMessages.h"
#include "net/messages/SkillMessages.h"
#include "net/messages/TeamMessages.h"
#include "net/messages/TitleMessages.h"
#include "tests/support/ScriptedClient.h"
#include "tests/support/WorldTest.h"

#include <functional>
#include <limits>
#include <string>
#include <vector>

using testing::Contains;
using testing::HasSubstr;

namespace {

// One id stands for the sender, owner or object in nearly all the made-up records, so a single
// lookup by this id shows whether something got into the world.
constexpr std::uint64_t kStranger = 990001;
// Must stay missing from the tables of the things it is used for. The expected log lines spell the
// same number out as 987654, so the two change together.
constexpr int kAbsent = 987'654;
constexpr int kAbsentCareer = 99;

// Holds the check that both table-driven tests share. Each test sets up a scene, then hands over a
// list of records that are valid but for the row they name.
class UnknownRowsTest : public WorldTest {
protected:
    // The name only labels a failure, send pushes the message when it is called and not when the
    // list is built, and logged is a part of the warning that must appear.
    struct Record {
        std::string name;
        std::function<void()> send;
        std::string logged;
    };

    // Each record is sent alone, leaves its line, and takes nothing into the world.
    void expectEachSkipped(const std::vector<Record>& records) {
        std::vector<std::string> lines;
        // The observer writes into lines by reference. It is declared after lines and so ends
        // before it, and no log call can reach a vector that is gone. Levels below Warning are
        // dropped, so a line at a lower level does not satisfy the check.
        const engine::Subscription log = engine::observeLog([&](engine::LogLevel level, std::string_view text) {
            if (level >= engine::LogLevel::Warning) {
                lines.emplace_back(text);
            }
        });
        // Taken once, before the first record. A player let in by one record would therefore fail
        // the later ones too, so read the first failure.
        const int players = entities().getPlayerAmount();
        for (const Record& record : records) {
            // Without this an earlier line could pass for the next one: four of the town records
            // expect the same "drop row 987654".
            lines.clear();
            record.send();
            step(3);
            EXPECT_THAT(lines, Contains(HasSubstr(record.logged))) << record.name;
            EXPECT_EQ(entities().getPlayerAmount(), players) << record.name;
            EXPECT_EQ(entities().getPlayer(kStranger), nullptr) << record.name;
            // Null is expected at index 0 here and for items and traps below, so the scene must
            // have nothing there before the first record is sent.
            EXPECT_EQ(entities().getMonsterByIndex(0), nullptr) << record.name;
            EXPECT_EQ(entities().items.getEntityByIndex(0), nullptr) << record.name;
            EXPECT_EQ(entities().traps.getEntityByIndex(0), nullptr) << record.name;
            // Covers the gained item, sundry and equipment, which would land in the bag and not in
            // the scene.
            EXPECT_EQ(LogicProp::getSingleton()->getCountByUid(kStranger), 0) << record.name;
        }
        expectTheHeroWalks();
    }

    // Half a second of running to the right must raise x, so the hero needs free ground on that
    // side. He is set idle before the check and stands still for what follows.
    void expectTheHeroWalks() {
        const float x = hero().getPositionX();
        hero().toRun(1, 0);
        stepSeconds(0.5f);
        hero().toIdle();
        EXPECT_GT(hero().getPositionX(), x) << "the world goes on";
    }

    // The career is cast from a plain int, which lets a test send a number that has no enumerator.
    static DummyInfo opponent(int career) {
        DummyInfo dummy{.objectId = kStranger, .x = 700};
        dummy.summary = {.roleId = kStranger, .name = "Vexed", .career = static_cast<EDT_CAREER>(career), .level = 30};
        return dummy;
    }

    // Shared by the town and the stage test, since an opponent can be announced in either. The
    // closure keeps this, so a record must not outlive its fixture.
    Record dummyRecord() {
        return {"an opponent of career 99", [this] { push(MSG_DUMMY_GENERATE_IN_SCENE{}, {opponent(kAbsentCareer)}); },
                "career 99"};
    }
};

TEST_F(UnknownRowsTest, InTownEachRecordThatNamesNoRowIsSkippedWithALine) {
    enterTown(veteran());
    devserver::Role& brenna = newHero("Brenna", kCareerThird);
    auto client = ScriptedClient::playing(server(), brenna);
    // The pet change below names Brenna, so she has to be on the screen first. Otherwise the
    // record could be dropped for want of its owner, and not for its pet.
    ASSERT_TRUE(waitUntil([&] { return entities().getPlayer(brenna.id()) != nullptr; }));
    const int mapId = veteran().position.mapId;
    // Builds a sender and does not send yet. The inner closure copies kind and typeId, because the
    // parameters are gone by the time the record is sent.
    const auto entering = [&](MAP_OBJECT_TYPE_ENUM kind, int typeId) {
        return [this, mapId, kind, typeId] {
            push(MSG_OBJECT_ENTER{.mapId = mapId},
                 {ObjectEnter{.kind = kind, .typeId = typeId, .motion = {.objectId = kStranger, .x = 600, .y = 90}}});
        };
    };
    expectEachSkipped({
        {"a player of career 99", entering(kObjectPlayer, kAbsentCareer), "career 99"},
        {"an item drop", entering(kObjectItemDrop, kAbsent), "drop row 987654"},
        {"an equipment drop", entering(kObjectEquipDrop, kAbsent), "drop row 987654"},
        {"a sundry drop", entering(kObjectSundryDrop, kAbsent), "drop row 987654"},
        {"a spirit", entering(kObjectSpiritDrop, kAbsent), "drop row 987654"},
        {"a pet", [&] { push(MSG_BROADCAST_ROLE_CHANGE_PET{.roleId = brenna.id(), .petTypeId = kAbsent}); },
         "pet 987654"},
        {"an item gained", [this] { push(MSG_GAIN_ITEM{.item = {.uid = kStranger, .typeId = kAbsent, .count = 2}}); },
         "type 987654"},
        {"a sundry gained",
         [this] { push(MSG_GAIN_SUNDRIES{.sundry = {.uid = kStranger, .typeId = kAbsent, .count = 2}}); },
         "type 987654"},
        {"equipment gained", [this] { push(MSG_GAIN_EQUIP{.equip = {.uid = kStranger, .typeId = kAbsent}}); },
         "type 987654"},
        dummyRecord(),
    });
}

TEST_F(UnknownRowsTest, InAStageEachRecordThatNamesNoRowIsSkippedWithALine) {
    enterTown(veteran());
    enterBattle(firstStageScreen());
    // The cast and the buff name the hero himself, who is there, which leaves the skill or buff
    // row as the one thing missing.
    const FightObjectInfoSSB self{.kind = kObjectPlayer, .objectId = veteran().id()};
    expectEachSkipped({
        {"a monster",
         [this] {
             push(MSG_MONSTER_GENERATED_IN_SCENE{}, {MonsterInfo{0, kAbsent, kStranger, 900, 120}});
         },
         "monster 987654"},
        {"a trap", [this] { push(MSG_TRAP_GENERATED_IN_SCENE{}, {TrapInfo{.typeId = 54321, .objectId = kStranger}}); },
         "trap spawn 54321"},
        {"a cast", [&] { push(MSG_USE_SKILL{.caster = self, .skillId = kAbsent, .castSerial = 5}); }, "skill 987654"},
        {"a buff", [&] { push(MSG_BUFFER_BROADCAST{.target = self, .buffId = kAbsent}); }, "buff 987654"},
        dummyRecord(),
    });
}

// The hero's own records and the team's: nothing of them is kept, and a teammate that cannot be made is not announced.
TEST_F(UnknownRowsTest, TheHerosPetsSkillsTitlesAndTeammatesThatNameNoRowAreSkippedWithALine) {
    enterTown(veteran());
    std::vector<std::string> lines;
    const engine::Subscription log = engine::observeLog([&](engine::LogLevel level, std::string_view text) {
        if (level >= engine::LogLevel::Warning) {
            lines.emplace_back(text);
        }
    });
    // The veteran may own pets already, so the checks compare with this count and not with zero.
    const std::size_t pets = LogicPet::getSingleton()->getPets().size();
    const int firstButton = LogicSkillPlayer::getSingleton()->getSkillIdByPos(kSkillSlot1);
    // Beside a plain absent id come zero, a negative and both ends of int. Each must be taken as a
    // missing row and printed unchanged in the line.
    for (const int type : {999'999, 0, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        lines.clear();
        const PetInfo pet{.petId = kStranger, .typeId = type, .level = 1, .following = 1};
        push(MSG_PET_INFO{}, {pet});
        push(MSG_GAIN_ROLE_PET{.pet = pet});
        EXPECT_THAT(lines, Contains(HasSubstr(fmt::format("pet {} is not in the tables", type)))) << type;
        EXPECT_EQ(LogicPet::getSingleton()->getPets().size(), pets) << type;
    }

    lines.clear();
    // Group and level together make the row's id: 98765 followed by level 4 gives 987654, the
    // number in the expected line.
    push(MSG_LOAD_SKILL_INFO_R{}, {SkillInfoSSB{.group = 98'765, .level = 4, .slot = kSkillSlot1}});
    EXPECT_THAT(lines, Contains(HasSubstr("skill 987654 is not in the tables")));
    EXPECT_EQ(LogicSkillPlayer::getSingleton()->getSkillLevel(98'765), 0);
    // The record asked for the first slot, so the button there must still hold the skill it had
    // before.
    EXPECT_EQ(LogicSkillPlayer::getSingleton()->getSkillIdByPos(kSkillSlot1), firstButton);

    // Title ids are 16 bits wide here, at most 65535, so the 987654 used elsewhere would not fit.
    constexpr std::uint16_t kAbsentTitle = 65'000;
    // The whole list and the single gain are separate messages, and each must leave its own line
    // and no title.
    for (const auto& send : std::vector<std::function<void()>>{
             [&] { push(MSG_TITLE_INFO{}, {TitleInfo{.titleId = kAbsentTitle, .permanent = 1}}); },
             [&] { push(MSG_GAIN_TITLE{.title = {.titleId = kAbsentTitle, .permanent = 1}}); }}) {
        lines.clear();
        send();
        EXPECT_THAT(lines, Contains(HasSubstr("title 65000 is not in the tables")));
        EXPECT_FALSE(LogicTitle::getSingleton()->isHasObtainedTitle(kAbsentTitle));
    }

    const auto mate = [](std::uint64_t id, int career) {
        return TeammateInfo{.roleId = id, .name = "Odd", .career = static_cast<EDT_CAREER>(career), .level = 9};
    };
    lines.clear();
    push(MSG_TEAM_INFO{.targetAreaId = 20201, .name = "Owls"}, {mate(kStranger, kAbsentCareer)});
    EXPECT_THAT(lines, Contains(HasSubstr("career 99 is not in the tables")));
    // The career is added to the id, giving 990001 and 990256, so the two are different teammates
    // and the second cannot be dropped as a repeat of the first.
    for (const int career : {0, 255}) {
        lines.clear();
        push(MSG_TEAMMATE_JOIN{.member = mate(kStranger + career, career)});
        EXPECT_THAT(lines, Contains(HasSubstr(fmt::format("career {} is not in the tables", career)))) << career;
    }
    lines.clear();
    // Here the career is good and the id is zero, so the line must speak of the id.
    push(MSG_TEAMMATE_JOIN{.member = mate(0, kCareerFirst)});
    EXPECT_THAT(lines, Contains(HasSubstr("skipped a teammate: it has no id")));
    EXPECT_TRUE(LogicTeam::getSingleton()->getTeammates().empty());
    // Each teammate sent above is called Odd, so one search covers the lot: no toast may announce
    // a member that was not kept.
    EXPECT_THAT(toasts(), Not(Contains(HasSubstr("Odd"))));

    lines.clear();
    push(MSG_OBJECT_ENTER{.mapId = veteran().position.mapId},
         {ObjectEnter{.kind = kObjectPlayer, .typeId = kCareerFirst, .motion = {.objectId = 0, .x = 600, .y = 90}}});
    EXPECT_THAT(lines, Contains(HasSubstr("skipped a player entering: it has no id")));
    // The career is a known one, so a line about careers would mean that the record was turned
    // away for the wrong reason.
    EXPECT_THAT(lines, Not(Contains(HasSubstr("career"))));
    expectTheHeroWalks();
}

} // namespace
