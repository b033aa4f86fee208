/*
 * Drives the skill window by tapping views by id, then checks the outcome on the client, through
 * LogicSkillPlayer and the texts on screen, and on the server, through devserver::Skills and the
 * logged requests. The tests cover learning with gold, learning a skill a task points at, and
 * paying diamonds for the last level. Hero attributes are set before enterTown, and waitUntil
 * bridges the time between a tap and the new level.
 */
#include "app/GameSceneManager.h"
#include "app/Intent.h"
#include "app/ui/base/View.h"
#include "devserver/features/Skills.h"
#include "game/battle/BattleHudIds.h"
#include "game/common/DialogCommon.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicLogin/LogicLogin.h"
#include "logic/logicSkillMgr/LogicSkillPlayer.h"
#include "net/messages/SkillMessages.h"
#include "tests/support/WorldTest.h"

#include <gmock/gmock.h>

using testing::HasSubstr;
using testing::IsEmpty;

namespace {

enum ViewId {
    kClose = 12,
    kSecondSlot = 14,
    kDescription = 400,
    kLevel = 601,
    kLearn = 605,
    kSecondSlotIcon = 20000,
    kArenaTab = 60000
};
// Skill ids are group * 10 + level, so group 104 at level 5 is skill 1045.
constexpr int kFirstGroup = 104;
constexpr int kLastLevel = 5;
// The last level of a skill costs diamonds as well as gold.
constexpr int kLastLevelDiamonds = 20;

using GameSkillTest = WorldTest;

TEST_F(GameSkillTest, ASkillIsRaisedAndEquipped) {
    veteran().set(kAttrGold, 10'000'000);
    enterTown(veteran());
    open(MODULE_SKILL);
    screenshot("skills");
    const std::string normal = textOf(kDescription);
    tap(kArenaTab);
    EXPECT_NE(textOf(kDescription), normal);

    const int level = devserver::Skills::levelOf(veteran(), kFirstGroup);
    tap(kLearn);
    EXPECT_FALSE(hasDialog()) << "nothing to pay in diamonds";
    waitUntil([&] { return textOf(kLevel) == fmt::format("Lv {}", level + 1); });
    EXPECT_EQ(devserver::Skills::levelOf(veteran(), kFirstGroup), level + 1);

    tap(kSecondSlot);
    EXPECT_EQ(LogicSkillPlayer::getSingleton()->getSkillIdByPos(kSkillSlot2), kFirstGroup * 10 + level + 1);
}

TEST_F(GameSkillTest, ATaskPointsAtTheSkillToLearn) {
    constexpr int kGrid = 99;
    constexpr int kLastRow = 10;
    // Row 10 of the grid holds group 104 + 10 = 114; the task opener takes the last two digits,
    // 114 % 100 = 14.
    constexpr int kGroup = kFirstGroup + kLastRow;
    veteran().set(kAttrGold, 10'000'000);
    veteran().set(kAttrLevel, 60);
    enterTown(veteran());
    ASSERT_TRUE(LogicSkillPlayer::getSingleton()->doOpenSkillByTask(kGroup % 100));
    stepSeconds(1);
    screenshot("skill_task");
    tapItem(kGrid, kLastRow);
    tap(kSecondSlot);
    // The skill is not learned yet, so tapping a slot must not equip it.
    EXPECT_THAT(toasts(), testing::Not(testing::Contains("Skill equipped.")));
    tap(kLearn);
    EXPECT_FALSE(hasDialog()) << "nothing to pay in diamonds";
    waitUntil([&] { return textOf(kLevel) == "Lv 1"; });
    EXPECT_EQ(devserver::Skills::levelOf(veteran(), kGroup), 1);
}

TEST_F(GameSkillTest, TheLastLevelIsPaidInDiamondsAfterAQuestionAndTheSkillFightsAfterANewLogin) {
    using devserver::Skills;
    // One level short of the last, so the next tap on kLearn is the one that costs diamonds.
    Skills::teach(veteran(), {.group = kFirstGroup, .level = kLastLevel - 1, .slot = kSkillSlotNone});
    veteran().set(kAttrGold, 10'000'000);
    const std::int64_t diamonds = veteran().get(kAttrDiamonds);
    const int skillId = kFirstGroup * 10 + kLastLevel;
    enterTown(veteran());
    open(MODULE_SKILL);

    tap(kLearn);
    EXPECT_THAT(textOf(DialogCommon::kMessage), HasSubstr(fmt::format("Spend {} diamonds", kLastLevelDiamonds)));
    screenshot("skill_diamonds");
    // No request may leave before the right button answers the question.
    EXPECT_THAT(requests<MSG_LEARN_SKILL>(), IsEmpty());
    tap(DialogCommon::kRightButton);
    waitUntil([&] { return textOf(kLevel) == fmt::format("Lv {}", kLastLevel); });
    EXPECT_EQ(Skills::levelOf(veteran(), kFirstGroup), kLastLevel);
    EXPECT_EQ(veteran().get(kAttrDiamonds), diamonds - kLastLevelDiamonds);
    EXPECT_FALSE(view(kLearn)->isEnabled());

    tap(kSecondSlot);
    EXPECT_TRUE(isShown(kSecondSlotIcon));
    const auto equipped = requests<MSG_EQUIP_SKILL>();
    ASSERT_FALSE(equipped.empty());
    EXPECT_EQ(equipped.back().skill.group, kFirstGroup);
    EXPECT_EQ(equipped.back().skill.slot, kSkillSlot2);
    tap(kClose);
    settle();

    const auto castsFromTheSecondButton = [&] {
        enterBattle(firstStageScreen());
        // Without this, the second call would find the first battle's cast at the front of the log
        // and pass without a new one.
        server().log().clear();
        tap(BattleHud::kSkill2);
        stepSeconds(1);
        const auto casts = requests<MSG_USE_SKILL>();
        // A missing cast becomes 0, which fails the comparison instead of calling front() on an
        // empty list.
        return casts.empty() ? 0 : casts.front().skillId.get();
    };
    EXPECT_EQ(castsFromTheSecondButton(), skillId);
    screenshot("skill_in_battle");

    LogicLogin::getSingleton()->requestExitGame();
    GlobalEventSet::getSingleton()->fireEvent(GlobalEventSet::kRoleChanged);
    GameSceneManager::getInstance()->startScene(kLoadMapScene, Intent::create());
    waitForScene(kGameLoginScene);
    // The slot has to be empty here, or the check after enterTown could pass on what the first
    // session left in memory.
    EXPECT_EQ(LogicSkillPlayer::getSingleton()->getSkillIdByPos(kSkillSlot2), 0);
    enterTown(veteran());
    EXPECT_EQ(LogicSkillPlayer::getSingleton()->getSkillIdByPos(kSkillSlot2), skillId);
    EXPECT_EQ(castsFromTheSecondButton(), skillId);
}

} // namespace
