/*
 * Drives the guide from a town, first through events fired by name and a skip, then through its
 * steps while the screen it needs is absent. Both tests use the LogicGuide singleton, and the
 * second takes it through set-up, start, next step and uninstall in that order.
 */
#include "logic/logicGuide/LogicGuide.h"
#include "tests/support/GameTest.h"

#include <vector>

namespace {

TEST_F(GameTest, TheGuideFiresItsEventsByNameAndASkipAlwaysTellsTheScreens) {
    ASSERT_TRUE(enterTown(veteran()));
    LogicGuide& guide = *LogicGuide::getSingleton();
    std::vector<int> fired;
    Subscriptions heard;
    for (const int event :
         {LogicGuide::kAddBossShip, LogicGuide::kRemoveLandArrow, LogicGuide::kEnableScroll, LogicGuide::kSkipGuide}) {
        heard.add(&guide, event, [&fired, event] { fired.push_back(event); });
    }
    guide.fireEvent_String("Event_AddBossShip");
    guide.fireEvent_String("Event_NoSuchThing");
    EXPECT_FALSE(guide.getEventType("Event_NoSuchThing"));
    EXPECT_EQ(guide.getEventType("Event_SkipGuide"), LogicGuide::kSkipGuide);

    ASSERT_FALSE(guide.isRunning());
    guide.skipGuide();
    // The named event gives the first entry and the unknown name none. The other three come from
    // skipGuide, in this order, although no guide was running.
    EXPECT_EQ(fired, (std::vector<int>{LogicGuide::kAddBossShip, LogicGuide::kRemoveLandArrow,
                                       LogicGuide::kEnableScroll, LogicGuide::kSkipGuide}));
    EXPECT_TRUE(guide.isSkipGuide());
}

TEST_F(GameTest, TheGuideWaitsForTheScreenOfItsNextStep) {
    ASSERT_TRUE(enterTown(veteran()));
    LogicGuide& guide = *LogicGuide::getSingleton();
    guide.setUp();
    EXPECT_EQ(guide.getStepIndexBySequence(7), 6);
    // Sequence 7 is found at index 6, while an unknown sequence falls back to index 0.
    EXPECT_EQ(guide.getStepIndexBySequence(999), 0);
    guide.start(0);
    EXPECT_EQ(guide.getCurrentStep(), nullptr) << "the battle HUD is not there";
    guide.nextStep();
    EXPECT_EQ(guide.getTargetIndex(), 0) << "before any step has shown, the next one is the first";
    guide.uninstall();
    EXPECT_FALSE(guide.isRunning());
    EXPECT_FALSE(guide.isSetUp());
}

} // namespace
