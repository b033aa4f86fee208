/*
 * Drives one town character with real taps and checks when his talk opens and how the mark over
 * his head animates. The fixture enters the town, collects the id from each opened-npc event in
 * m_opened and starts the hero 200 across and 120 down from the watchman. The tests tap points
 * measured from the figure's feet, then read m_opened, the talk and the mark.
 */
#include "landbattle/entity/LandNpc.h"

#include "landbattle/entity/LandNpcMarks.h"
#include "logic/logicMap/LogicAutoRun.h"
#include "logic/logicMap/LogicCity.h"
#include "tests/support/WorldTest.h"

#include <vector>

namespace {

using engine::Point;
using testing::ElementsAre;
using testing::IsEmpty;

class LandNpcTest : public WorldTest {
protected:
    static constexpr int kWatchman = 1;

    void SetUp() override {
        enterTown(veteran());
        m_listening.add(LogicCity::getSingleton(), LogicCity::kNpcOpened,
                        [this](const EventOpenNpc& npc) { m_opened.push_back(npc.npcId); });
        hero().setPosition(watchman().getPosition() + Point(200, -120));
        stepSeconds(1);
    }

    static LandNpc& watchman() { return *entities().npcs.getEntity(kWatchman); }
    static Point overFeet(Point offset) {
        return watchman().convertToWorldSpace(watchman().getAnchorPointInPoints() + offset);
    }

    // Waits until the task module is gone, so that the next tap meets the town and not the
    // dialogue.
    void leaveTalk() {
        settle();
        pressBack();
        waitUntil([&] { return !isOpen(MODULE_NPCTASK); });
        settle();
    }

    std::vector<int> m_opened;
    Subscriptions m_listening;
};

TEST_F(LandNpcTest, ATapWalksThereAndOpensIt) {
    tapAt(overFeet({0, 120}));
    waitUntil([&] { return !m_opened.empty(); });
    EXPECT_THAT(m_opened, ElementsAre(kWatchman));
    ASSERT_TRUE(watchman().getTalk());
    EXPECT_TRUE(watchman().getTalk()->isRunning());
    screenshot("npc_bubble");
}

TEST_F(LandNpcTest, TheBubbleKeepsToTheHerosSideAndOpensOnlyWhileHeIsNear) {
    constexpr Point kLeftBubble(-70, 245);
    constexpr Point kRightBubble(70, 245);
    // The run ends 30 to the watchman's left, so the bubble stands at -70 and a tap at +70 meets
    // nothing.
    LogicAutoRun::getSingleton()->autoRunByPos(watchman().getPosition() + Point(-30, -20));
    waitUntil([] { return !LogicAutoRun::getSingleton()->isRunning(); });
    tapAt(overFeet(kRightBubble));
    EXPECT_THAT(m_opened, IsEmpty()) << "neither a run that merely ends here nor the empty side opens it";
    tapAt(overFeet(kLeftBubble));
    EXPECT_THAT(m_opened, ElementsAre(kWatchman));
    leaveTalk();

    // 50 to the right is still near: the bubble has changed sides and the tap opens a second talk.
    // At 51, below, the same tap leaves the count at 2.
    hero().setPosition(watchman().getPosition() + Point(50, 0));
    tapAt(overFeet(kRightBubble));
    EXPECT_EQ(m_opened.size(), 2u);
    leaveTalk();

    hero().setPosition(watchman().getPosition() + Point(51, 0));
    tapAt(overFeet(kRightBubble));
    EXPECT_EQ(m_opened.size(), 2u);
    EXPECT_FALSE(watchman().getTalk()->isRunning());
}

TEST_F(LandNpcTest, TheTaskMarkRestartsOnlyForAnotherStatus) {
    watchman().onTaskStatusShow(kTaskAcceptable);
    const BattleEntity& mark = *watchman().getTaskMark();
    const BattleFrame* firstFrame = mark.getDisplayFrame();
    // The animation must be past its first frame, or a restart by the repeated status could not be
    // told from none.
    waitUntil([&] { return mark.getDisplayFrame() != firstFrame; });
    watchman().onTaskStatusShow(kTaskAcceptable);
    EXPECT_NE(mark.getDisplayFrame(), firstFrame);

    const BattleFrame* offered = mark.getDisplayFrame();
    watchman().onTaskStatusShow(kTaskDone);
    EXPECT_NE(mark.getDisplayFrame(), offered);
    // One action means that the new mark's animation took the place of the old one instead of
    // running beside it.
    EXPECT_EQ(mark.getActionCount(), 1);
    screenshot("npc_task_mark");
}

} // namespace
