// Walking about the town and from screen to screen.
#include "app/DisplayManager.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicMap/LogicAutoRun.h"
#include "logic/logicMap/LogicCity.h"
#include "logic/logicMap/LogicMap.h"
#include "net/messages/RoleMessages.h"
#include "tests/support/WorldTest.h"

#include <algorithm>

using testing::ElementsAre;
using testing::SizeIs;

namespace {

// Portal ids from the tables: the east one leads from the home screen to the east screen, and the
// west one is the first leg of the way back.
constexpr int kEastPortal = 100111;
constexpr int kWorldPortal = 100112;
constexpr int kWestPortal = 100121;

class TravelTest : public WorldTest {
protected:
    static LogicMap& map() { return *LogicMap::getSingleton(); }
    static LogicAutoRun& autoRun() { return *LogicAutoRun::getSingleton(); }
    // The land scrolls under the hero, so his place in the view is his place on the map plus the
    // land's offset.
    float heroOnScreen() { return hero().getPositionX() + land().getPositionX(); }
    // The width that the camera keeps its dead zone in, in the map's units.
    static float viewWidth() {
        // The window is measured in its own pixels, and dividing by the scale brings it to the
        // units of the hero's position.
        const DisplayManager& display = *DisplayManager::getInstance();
        return display.getWindowSize().width / display.getScale();
    }
};

TEST_F(TravelTest, TheHeroArrivesInTownAndReportsTheMap) {
    ASSERT_TRUE(enterTown(veteran()));
    EXPECT_EQ(hero().getPosition(), engine::Point(veteran().position.x, veteran().position.y));
    EXPECT_EQ(hero().getParent(), land().getLayer(kLandLayerMain));
    EXPECT_NEAR(heroOnScreen(), 0.5f * viewWidth(), 1);
    const auto reports = requests<MSG_LOAD_MAP_FINISH>();
    ASSERT_THAT(reports, SizeIs(1));
    EXPECT_EQ(reports[0].mapId, kHomeScreen);
    stepSeconds(1);
    screenshot("town");
}

TEST_F(TravelTest, TheCameraFollowsAWalkOutsideItsDeadZoneAndTheServerHearsOfItOnceASecond) {
    enterTown(veteran());
    const float scroll = land().getPositionX();
    // So short a walk keeps the hero within the dead zone, and the land must not scroll at all.
    walk({1, 0}, 0.1f);
    EXPECT_EQ(land().getPositionX(), scroll);

    server().log().clear();
    walk({1, 0}, 1.5f);
    // As far ahead as the design's width shows, however wide the window.
    EXPECT_NEAR(heroOnScreen(), viewWidth() - 0.4f * std::min(viewWidth(), DisplayManager::kDesignSize.width), 1);
    const auto moves = requests<MSG_OBJECT_MOVE>();
    // A walk of a second and a half gives two or three messages, not one for each frame. The last
    // has no velocity, which tells the server that the hero has stopped.
    ASSERT_THAT(moves, SizeIs(testing::AllOf(testing::Ge(2u), testing::Le(3u))));
    EXPECT_EQ(moves.front().msgLength, 30);
    EXPECT_EQ(moves.back().entries()[0].velocityX, 0);
    EXPECT_NEAR(veteran().position.x, hero().getPositionX(), 10);

    walk({-1, 0}, 1.5f);
    EXPECT_NEAR(heroOnScreen(), 0.4f * viewWidth(), 1);
}

TEST_F(TravelTest, TheWalkAreaAndARoadBlockStopTheHero) {
    // A block on screen 10011 from x 1400, 50 wide and 300 high. The row is added before the town
    // is entered, so it is there when the map loads.
    addRows("cfg_mask", "900,10011,1400,0,50,300\n");
    enterTown(veteran());
    walk({0, -1}, 1);
    EXPECT_EQ(hero().getPositionY(), 30);
    walk({1, 0}, 1.5f);
    // One unit short of the block's left edge at 1400.
    EXPECT_NEAR(hero().getPositionX(), 1399, 1);
}

TEST_F(TravelTest, AnAutoRunTakesThePortalAndOpensAnNpcOnTheNextScreen) {
    // The NPC stands on screen 10012, so the run has to cross a portal before it can open him.
    addRows("npc", "900,Tester,0,3101,10012,900,150,Hello,0,0,0,190\n");
    enterTown(veteran());
    std::vector<int> opened;
    Subscriptions subscriptions;
    subscriptions.add(LogicCity::getSingleton(), LogicCity::kNpcOpened,
                      [&](const EventOpenNpc& event) { opened.push_back(event.npcId); });

    ASSERT_TRUE(autoRun().autoRunByNpc(900));
    waitUntil([&] { return !opened.empty(); });

    EXPECT_THAT(opened, ElementsAre(900));
    EXPECT_EQ(map().getScreenId(), kEastScreen);
    const auto transmits = requests<MSG_REQUEST_TRANSMIT_TO>();
    ASSERT_THAT(transmits, SizeIs(1));
    EXPECT_EQ(transmits[0].portalId, kEastPortal);
    EXPECT_EQ(transmits[0].destination, 0);
}

TEST_F(TravelTest, ARunToAnotherCityGoesByTheWorldMapAndOneWithoutAPathChangesNothing) {
    veteran().position = {kEastScreen, 900, 100};
    enterTown(veteran());
    ASSERT_TRUE(autoRun().autoRunByPos(10021, {9000, 100}));
    // The failed request must leave the path of the run before it untouched, which the waypoints
    // below confirm.
    EXPECT_FALSE(autoRun().autoRunByPos(10014, {500, 100}));

    const auto& path = autoRun().getWaypoints();
    // The west portal first, then the world portal with city 1002 as its target, then the walk
    // itself. The wanted x of 9000 comes out as 2300.
    ASSERT_THAT(path, SizeIs(3));
    EXPECT_EQ(path[0].transmitId, kWestPortal);
    EXPECT_EQ(path[1].transmitId, kWorldPortal);
    EXPECT_EQ(path[1].targetId, 1002);
    EXPECT_EQ(path[2].pos, engine::Point(2300, 100));
    EXPECT_FALSE(autoRun().isAutoRunTransmit(kEastPortal));
}

TEST_F(TravelTest, OneTransmissionAtATimeLocksTheHero) {
    enterTown(veteran());
    // With the answer held back the first transmission stays open, so the second call meets it
    // still running.
    server().router().withhold<MSG_REQUEST_TRANSMIT_TO>();
    // An unknown portal is refused and must not count as a transmission under way, or the next
    // call would send nothing.
    EXPECT_FALSE(map().doTransmit(7));
    map().doTransmit(kEastPortal);
    map().doTransmit(kEastPortal);
    EXPECT_THAT(requests<MSG_REQUEST_TRANSMIT_TO>(), SizeIs(1));
    EXPECT_TRUE(hero().isPositionLocked());
    EXPECT_TRUE(hasDialog());

    server().router().restore<MSG_REQUEST_TRANSMIT_TO>();
    waitForScene(kLoadMapScene);
    waitForScene(kCityScene);
    // The lock is checked only after the new town has started, since it must last through the load
    // and end with it.
    EXPECT_FALSE(hero().isPositionLocked());
    EXPECT_FALSE(map().isTransmitting());
}

TEST_F(TravelTest, ASecondMapWaitsForTheFirstUnlessTheRoleIsLeft) {
    enterTown(veteran());
    push(MSG_LOAD_MAP{.position = {kEastScreen, 900, 100}});
    push(MSG_LOAD_MAP{.position = {kHomeScreen, 900, 100}});
    EXPECT_EQ(map().getScreenId(), kEastScreen);
    waitUntil([] { return map().getScreenId() == kHomeScreen; });

    push(MSG_LOAD_MAP{.position = {kEastScreen, 900, 100}});
    // The second load is cut short by leaving the role: nothing stays held, and the screen id goes
    // back to 0.
    GlobalEventSet::getSingleton()->fireEvent(GlobalEventSet::kRoleChanged);
    step(3);
    EXPECT_FALSE(map().isHolding());
    EXPECT_EQ(map().getScreenId(), 0);
}

} // namespace
