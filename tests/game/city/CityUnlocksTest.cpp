/*
 * Raises a level, hands over a gem or accepts a task on the server, then follows the client from
 * the unlock dialog through the icon's flight to the slot it ends in. Extra module_toggle rows are
 * added before entry to set up features the scenarios need. Slots are read by the module they
 * hold, so a check made too early still sees the old layout.
 */
#include "devserver/features/Bag.h"
#include "devserver/features/Tasks.h"
#include "game/backpack/HeroPane.h"
#include "game/backpack/PropOperateView.h"
#include "game/city/ModuleToggle.h"
#include "logic/logicGuide/LogicBeginner.h"
#include "logic/logicGuide/UserGuideXml.h"
#include "tests/game/city/CityTest.h"

namespace {

class UnlockTest : public CityTest {
protected:
    // The 2.5 seconds cover the whole flight: the first scenario finds the flyer over its slot
    // after 1.1 seconds and the row rearranged after 1.4 more.
    void confirmAndWatch() {
        tap(UnlockDialog::kConfirm);
        stepSeconds(2.5f);
    }
};

} // namespace

TEST_F(UnlockTest, TheNewIconFliesToItsSlotAndTheOthersMakeWay) {
    ASSERT_TRUE(enterAtLevel(7));
    EXPECT_FALSE(hasDialog());
    // Six seconds are enough for the menu to fold away, so the flight has to bring its row back
    // into view for the new icon.
    stepSeconds(6);
    setAttribute(kAttrLevel, 8);
    EXPECT_EQ(textOf(UnlockDialog::kTitle), "Gems");
    screenshot("unlock_dialog");
    // The row keeps its old layout while the dialog waits; Friends moves from 3104 to 3105 only
    // after the confirmation.
    EXPECT_EQ(moduleIn(3104), MODULE_FRIENDS);

    tap(UnlockDialog::kConfirm);
    stepSeconds(1.1f);
    EXPECT_LT(centerOf(view(city::kUnlockFlyer)).distanceTo(centerOf(view(3104))), 10);
    screenshot("unlock_flight");
    stepSeconds(1.4f);
    EXPECT_EQ(moduleIn(3104), MODULE_GEM);
    EXPECT_EQ(moduleIn(3105), MODULE_FRIENDS);
    EXPECT_TRUE(isShown(3104) && isHighlighted(3104));
    EXPECT_FALSE(isShown(city::kUnlockFlyer));
}

TEST_F(UnlockTest, UnlocksReachedInBattleWaitForTheTown) {
    ASSERT_TRUE(enterAtLevel(6));
    enterBattle(firstStageScreen());
    setAttribute(kAttrLevel, 7);
    EXPECT_FALSE(hasDialog());
    // The level reached in battle is kept until the town's map loads, and only then is its dialog
    // shown.
    loadMap(kHomeScreen, 600, 120, kCityScene);
    EXPECT_EQ(textOf(UnlockDialog::kTitle), "Teams");
}

TEST_F(UnlockTest, ASecondUnlockBeforeTheFirstIsConfirmedLosesNoButton) {
    ASSERT_TRUE(enterAtLevel(7));
    // Both levels arrive while the first dialog is still open, so two confirmations are needed,
    // one for Gems in 3104 and one for the activity in 3003.
    setAttribute(kAttrLevel, 8);
    setAttribute(kAttrLevel, 9);
    confirmAndWatch();
    confirmAndWatch();
    EXPECT_EQ(moduleIn(3104), MODULE_GEM);
    EXPECT_EQ(moduleIn(3003), MODULE_ACTIVITY);
}

TEST_F(UnlockTest, AFeaturePushedOutOfAFullRowJustLeavesIt) {
    // The auction starts in 3202 behind the chat in 3201. At level 5 Rankings enters at the front,
    // the chat shifts to 3202, and the auction drops out because the row has no further place.
    addRows("module_toggle", "3,0,,,202|MODULE_AUCTION,,,2,0\n"
                             "4,5,Rankings,,200|MODULE_RANK,MODULE_RANK,qmgui/main/icon_ranking.png,2,0\n");
    ASSERT_TRUE(enterAtLevel(4));
    EXPECT_EQ(moduleIn(3202), MODULE_AUCTION);
    setAttribute(kAttrLevel, 5);
    tap(UnlockDialog::kConfirm);
    // Stops in the middle of the move, when icons that change slots are still children of their
    // moving parts; the final layout is checked 2.2 seconds later.
    stepSeconds(0.3f);
    EXPECT_FALSE(view<ViewGroup>(320105)->getChildren().empty()) << "the chat's icon moves over";
    EXPECT_TRUE(view<ViewGroup>(320205)->getChildren().empty()) << "the auction's icon has nowhere to go";
    stepSeconds(2.2f);
    EXPECT_EQ(moduleIn(3201), MODULE_RANK);
    EXPECT_EQ(moduleIn(3202), MODULE_CHAT);
}

TEST_F(UnlockTest, AVipIsSparedAFlaggedDialogAndMalformedSlotsUnlockNothing) {
    // The auction appears only in an entry with a third part, and 308 has no module at all.
    // Neither may open anything, while the tower in the same row must still open at level 5.
    addRows("module_toggle", "2,5,,,309|MODULE_TOWER;308;310|MODULE_AUCTION|1,MODULE_TOWER,,2,10\n");
    veteran().set(kAttrVipLevel, 1);
    ASSERT_TRUE(enterAtLevel(4));
    setAttribute(kAttrLevel, 5);
    EXPECT_FALSE(hasDialog());
    EXPECT_TRUE(LogicModuleToggle::getSingleton()->isModuleOpened(MODULE_TOWER));
    EXPECT_FALSE(LogicModuleToggle::getSingleton()->isModuleOpened(MODULE_AUCTION));
}

TEST_F(UnlockTest, OnlyTheFirstGemIsPresented) {
    ASSERT_TRUE(enterTown(veteran()));
    UserGuideXml::getInstance()->markGemGuide(veteran().id(), false);
    const auto gainGem = [&](int typeId) {
        server().feature<devserver::Bag>().give(veteran(), PropStack{kPropsSundry, typeId, 1});
        step(5);
    };
    // The two gems have different type ids, 1004 and 2004, so the missing second dialog shows that
    // the presentation is made once for gems as a whole, not once per type.
    gainGem(1004);
    ASSERT_TRUE(hasDialog());
    confirmAndWatch();
    gainGem(2004);
    EXPECT_FALSE(hasDialog());
}

TEST_F(UnlockTest, AcceptingAMainTaskUnlocksItsFeature) {
    // Here the second column holds the task id 10010 and the next to last is 3, where the rows
    // that open by level have 2; accepting the task is therefore enough, with no change of level.
    addRows("module_toggle", "2,10010,By Task,,202|MODULE_RANK,MODULE_RANK,qmgui/main/icon_ranking.png,3,0\n");
    devserver::Role& rookie = newHero();
    ASSERT_TRUE(enterTown(rookie));
    ASSERT_TRUE(server().feature<devserver::Tasks>().accept(rookie, 10010));
    waitUntil([&] { return hasDialog(); });
    confirmAndWatch();
    EXPECT_EQ(moduleIn(3202), MODULE_RANK);
}

TEST_F(UnlockTest, AGuidedUnlockOfTheBagOrTheSkillsPointsAtWhatToDoThere) {
    constexpr int kLastSkillSlot = 16;
    constexpr int kLastSlotHint = 163;
    addRows("module_toggle", "2,20,Backpack,,301|MODULE_BACKPACK,MODULE_BACKPACK,qmgui/main/icon_backpack.png,2,1\n"
                             "3,21,Skills,,302|MODULE_SKILL,MODULE_SKILL,qmgui/main/icon_skill.png,2,1\n");
    ASSERT_TRUE(enterAtLevel(19));
    setAttribute(kAttrLevel, 20);
    ASSERT_EQ(textOf(UnlockDialog::kTitle), "Backpack");
    confirmAndWatch();
    // Slots and highlights are numbered in parallel: the slot at kFirstSlot + 2 is pointed at when
    // the view kFirstHighlight + 2 is shown. The result lists slot ids, so it can be tapped
    // directly.
    const auto pointedSlots = [&] {
        std::vector<int> slots;
        for (int slot = HeroPane::kFirstSlot; slot < HeroPane::kFirstSlot + 6; ++slot) {
            if (isShown(slot - HeroPane::kFirstSlot + HeroPane::kFirstHighlight)) {
                slots.push_back(slot);
            }
        }
        return slots;
    };
    openFromMenu(MODULE_BACKPACK);
    const auto pointed = pointedSlots();
    ASSERT_EQ(pointed.size(), 1u);
    tap(pointed[0]);
    ASSERT_TRUE(isOpen(MODULE_PROP_CHECK));
    EXPECT_TRUE(isShown(PropOperateView::kIntensifyHint));
    tap(PropOperateView::kIntensify);
    waitUntil([&] { return isOpen(MODULE_INDENTIFY); });
    // The hint lives in the LogicBeginner singleton, not in a window, so it has to be cleared
    // there or the slot would be pointed at again.
    EXPECT_FALSE(LogicBeginner::getSingleton()->backpackUnlockHint);
    EXPECT_TRUE(pointedSlots().empty());
    // The windows lie on top of one another and the back key closes one at a time; the HUD must be
    // clear before the next unlock is confirmed.
    while (isOpen(MODULE_INDENTIFY) || isOpen(MODULE_PROP_CHECK) || isOpen(MODULE_BACKPACK)) {
        pressBack();
        settle();
    }

    setAttribute(kAttrLevel, 21);
    confirmAndWatch();
    openFromMenu(MODULE_SKILL);
    EXPECT_TRUE(isShown(kLastSlotHint));
    screenshot("skill_slot_hint");
    tap(kLastSkillSlot);
    EXPECT_FALSE(isShown(kLastSlotHint));
    EXPECT_FALSE(LogicBeginner::getSingleton()->skillUnlockHint);
}
