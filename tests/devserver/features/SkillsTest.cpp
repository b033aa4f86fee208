/*
 * Checks which skills a role may learn, what learning costs and which button each skill sits on.
 * Requests go through a scripted client, and the results are read from the role on the server. A
 * new player already has two skills on buttons.
 */
#include "devserver/features/Skills.h"

#include "data/TableSet.h"
#include "data/records/SkillRecords.h"
#include "net/messages/SkillMessages.h"
#include "tests/support/ServerTest.h"

#include <utility>
#include <vector>

namespace {

using namespace devserver;
using testing::ElementsAre;
using testing::Pair;
using SkillsTest = ServerTest;

constexpr int kUpswing = 104;
constexpr int kCharge = 105;
constexpr int kWhirlwind = 106;

std::vector<std::pair<int, int>> slotsOf(const Role& role) {
    std::vector<std::pair<int, int>> slots;
    for (const SkillInfoSSB& skill : Skills::equipped(role)) {
        slots.emplace_back(skill.group, skill.slot.get());
    }
    return slots;
}

TEST_F(SkillsTest, TeachesOnlyTheNextLevelOfAnOpenSkillAndChargesForIt) {
    auto client = ScriptedClient::newPlayer(server(), "Pupil");
    Role& role = client.role();
    const auto learn = [&](int group, int level) {
        return client.ask<MSG_LEARN_SKILL_R>(MSG_LEARN_SKILL{.group = group, .level = level}).result == kResultOk;
    };
    // Rows are keyed by group times ten plus level, so level 1 of group 106 is row 1061.
    const int price = server().tables().findRow<CDatasetSkillData>(kWhirlwind * 10 + 1)->goldCost;
    EXPECT_FALSE(learn(kWhirlwind, 1)) << "too low a level";

    // Level 50 lifts the level bar, so that one missing gold piece is what refuses the skill.
    role.set({{kAttrLevel, 50}, {kAttrGold, price - 1}});
    EXPECT_FALSE(learn(kWhirlwind, 1)) << "too poor";
    role.set(kAttrGold, 100'000 + price);
    // Gold is ample here, so these fail for other reasons: {106, 2} skips level 1, and {104, 1} is
    // a level already held.
    for (const auto& [group, level] : {std::pair{kWhirlwind, 2}, {kUpswing, 1}, {204, 1}, {101, 1}, {-1, 1}}) {
        EXPECT_FALSE(learn(group, level)) << group;
    }
    EXPECT_TRUE(learn(kWhirlwind, 1));
    EXPECT_EQ(role.get(kAttrGold), 100'000);

    EXPECT_TRUE(learn(kUpswing, 2));
    EXPECT_THAT(slotsOf(role), ElementsAre(Pair(kUpswing, 1), Pair(kCharge, 2)));
}

TEST_F(SkillsTest, KeepsOneLearntSkillToAButton) {
    auto client = ScriptedClient::newPlayer(server(), "Pupil");
    EXPECT_EQ(client.await<MSG_LOAD_SKILL_INFO_R>().entries().size(), 2u);

    client.send(MSG_EQUIP_SKILL{.skill = {.group = kWhirlwind, .level = 1, .slot = kSkillSlot3}});
    client.send(MSG_EQUIP_SKILL{.skill = {.group = kUpswing, .level = 1, .slot = kSkillSlotAttack}});
    client.send(MSG_EQUIP_SKILL{.skill = {.group = kCharge, .level = 5, .slot = kSkillSlot1}});
    // The sync lets the server handle the three requests before the role is read. Charge takes
    // slot 1 from Upswing, which is left without a button, and the claimed level 5 does not raise
    // the learnt level 1.
    client.sync();
    EXPECT_THAT(slotsOf(client.role()), ElementsAre(Pair(kCharge, 1)));
    EXPECT_EQ(Skills::levelOf(client.role(), kCharge), 1);
}

} // namespace
