#include "devserver/features/Skills.h"
#include "logic/logicSkillMgr/LogicSkillPlayer.h"
#include "tests/support/WorldTest.h"

namespace {

enum ViewId { kSecondSlot = 14, kDescription = 400, kLevel = 601, kLearn = 605, kArenaTab = 60000 };
constexpr int kFirstGroup = 104;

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
    if (hasDialog()) {
        tapText("Confirm");
    }
    waitUntil([&] { return textOf(kLevel) == fmt::format("Lv {}", level + 1); });
    EXPECT_EQ(devserver::Skills::levelOf(veteran(), kFirstGroup), level + 1);

    tap(kSecondSlot);
    EXPECT_EQ(LogicSkillPlayer::getSingleton()->getSkillIdByPos(kSkillSlot2), kFirstGroup * 10 + level + 1);
}

TEST_F(GameSkillTest, ATaskPointsAtTheSkillToLearn) {
    constexpr int kGrid = 99;
    constexpr int kLastRow = 10;
    constexpr int kGroup = kFirstGroup + kLastRow;
    veteran().set(kAttrGold, 10'000'000);
    veteran().set(kAttrLevel, 60);
    enterTown(veteran());
    ASSERT_TRUE(LogicSkillPlayer::getSingleton()->doOpenSkillByTask(kGroup % 100));
    stepSeconds(1);
    screenshot("skill_task");
    tapItem(kGrid, kLastRow);
    tap(kSecondSlot);
    EXPECT_THAT(toasts(), testing::Not(testing::Contains("Skill equipped.")));
    tap(kLearn);
    if (hasDialog()) {
        tapText("Confirm");
    }
    waitUntil([&] { return textOf(kLevel) == "Lv 1"; });
    EXPECT_EQ(devserver::Skills::levelOf(veteran(), kGroup), 1);
}

} // namespace
