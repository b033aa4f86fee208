/*
 * Checks how modules are placed on numbered marks, group by group, and how two placements are
 * compared to find what changed.
 */
#include "game/city/SlotMarks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace NS_Toggle;
using testing::ElementsAre;

TEST(SlotMarks, GroupsFillInOrderAndLeaveOutWhatHasNoRoom) {
    // 50 and 400 lie outside the groups. 201, 250 and 260 compete for the two marks 3201 and 3202,
    // so 260 finds no room.
    const stModule modules[] = {{50, MODULE_GEM},   {110, MODULE_MALL},  {201, MODULE_CHAT}, {250, MODULE_RANK},
                                {260, MODULE_TASK}, {399, MODULE_SKILL}, {400, MODULE_TOWER}};
    EXPECT_THAT(placeModules(modules), ElementsAre(stSlotMark{3001, MODULE_MALL}, stSlotMark{3201, MODULE_CHAT},
                                                   stSlotMark{3202, MODULE_RANK}, stSlotMark{3101, MODULE_SKILL}));
}

TEST(SlotMarks, ChangesAreTheNewTheMovedAndThePushedOut) {
    const stSlotMark before[] = {{3001, MODULE_MALL}, {3201, MODULE_CHAT}, {3202, MODULE_RANK}};
    // CHAT moves from 3201 to 3202, RANK loses its slot and TASK comes from none, while MALL stays
    // and is not reported.
    const stSlotMark after[] = {{3001, MODULE_MALL}, {3201, MODULE_TASK}, {3202, MODULE_CHAT}};
    EXPECT_THAT(calcSlotChange(before, after),
                ElementsAre(stSlotChange{MODULE_CHAT, 3201, 3202}, stSlotChange{MODULE_RANK, 3202, kNoSlot},
                            stSlotChange{MODULE_TASK, kNoSlot, 3201}));
    EXPECT_TRUE(calcSlotChange(before, std::span(after).first(2)).empty());
}
