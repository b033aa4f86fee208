// What a map load brings: the town screen's own people, portals, lights and road blocks, and the order in which the
// messages behind a load are handled.
#include "data/records/WorldRecords.h"
#include "landbattle/entity/LandNpc.h"
#include "landbattle/entity/LandTransmit.h"
#include "landbattle/map/LandMap.h"
#include "logic/logicChat/LogicChat.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicMap/LogicMask.h"
#include "net/messages/ChatMessages.h"
#include "tests/support/WorldTest.h"
#include "util/CommonTexts.h"

#include <vector>

using testing::Contains;
using testing::UnorderedElementsAreArray;

namespace {

// Puts the server's table rows beside what the client has on the screen. The helpers on rows read
// the first, the static ones and mapChildren read the second.
class MapLoadTest : public WorldTest {
protected:
    // The rows of that screen, by the server's own reading of the tables.
    template <class Record>
    std::vector<const Record*> rowsOn(int screen) {
        // The pointers lead into the server's tables, so they are good only as long as those rows
        // stay in place.
        std::vector<const Record*> rows;
        for (const Record& row : server().tables().allRows<Record>()) {
            if (row.screenId == screen)
                rows.push_back(&row);
        }
        return rows;
    }
    template <class Record>
    std::vector<int> idsOn(int screen) {
        std::vector<int> ids;
        for (const Record* row : rowsOn<Record>(screen))
            ids.push_back(row->id);
        return ids;
    }

    static std::vector<int> npcIds() {
        std::vector<int> ids;
        for (const LandNpc* npc : entities().npcs)
            ids.push_back(npc->getNpcId());
        return ids;
    }
    static std::vector<int> portalIds() {
        std::vector<int> ids;
        for (const LandTransmit* portal : entities().portals)
            ids.push_back(portal->getPortalId());
        return ids;
    }
    // Gives the places of the map's direct children only. Lights are looked for among these by
    // position, since nothing else here tells them apart.
    std::vector<engine::Point> mapChildren() {
        std::vector<engine::Point> places;
        for (const auto& child : land().getLandMap()->getChildren())
            places.push_back(child->getPosition());
        return places;
    }
};

TEST_F(MapLoadTest, EachTownScreenShowsItsOwnPeoplePortalsLightsAndRoadBlocks) {
    // Starting on the home screen lets the first round of the loop skip the load, so the arrival
    // by login and the arrival by a map load are both covered.
    veteran().position = {kHomeScreen, 1450, 100};
    enterTown(veteran());
    for (const int screen : {kHomeScreen, kEastScreen}) {
        if (screen != LogicMap::getSingleton()->getScreenId()) {
            loadMap(screen, 1100, 100, kCityScene);
            stepSeconds(1.5f); // as the screen fades in
        }
        SCOPED_TRACE(screen);
        screenshot(fmt::format("town_screen_{}", screen));
        // The order is free, but the two lists must match in full: a person too many fails as
        // surely as one missing.
        EXPECT_THAT(npcIds(), UnorderedElementsAreArray(idsOn<CDatasetNpcData>(screen)));
        EXPECT_THAT(portalIds(), UnorderedElementsAreArray(idsOn<CDatasetTransmitData>(screen)));

        const auto lights = rowsOn<CDatasetCfg_scene_effectData>(screen);
        // With no rows the loop below would pass without checking a thing. The same holds for the
        // blocks.
        ASSERT_FALSE(lights.empty());
        for (const auto* light : lights)
            EXPECT_THAT(mapChildren(), Contains(engine::Point(light->x, light->y)));

        const auto blocks = rowsOn<CDatasetCfg_maskData>(screen);
        ASSERT_FALSE(blocks.empty());
        for (const auto* block : blocks) {
            // The middle is tested because it lies clear of the edges: a block at x 1400 with a
            // width of 50 is asked at 1425.
            const engine::Point middle(block->block.x + block->block.width / 2,
                                       block->block.y + block->block.height / 2);
            EXPECT_TRUE(LogicMask::getSingleton()->isMask(middle));
        }
    }
}

TEST_F(MapLoadTest, ASecondLoadWaitsForTheFirstToBeReportedButAChatLineDoesNot) {
    enterTown(veteran());
    // The first town's own report must be in before the log is cleared, or it would turn up in the
    // list of reports at the end.
    waitUntil([&] { return !server().log().received<MSG_LOAD_MAP_FINISH>().empty(); });
    server().log().clear();
    push(MSG_LOAD_MAP{.position = {kEastScreen, 900, 100}});
    ASSERT_EQ(scene().getSceneID(), kLoadMapScene);

    const std::size_t linesBefore = LogicChat::getSingleton()->getLines(EChannel::World).size();
    // The map goes first and the chat line after it, while the east town is still loading. Only
    // the map may be held back.
    veteran().send(MSG_LOAD_MAP{.position = {kHomeScreen, 900, 100}});
    MSG_CHAT_MSG_FROM_SERVER line{.channel = ChatChannel::World, .senderId = 7, .senderVipLevel = 0};
    line.setText("Behind the map");
    veteran().send(line);
    step(3);
    // Three steps on, the chat line has overtaken the waiting map, and the screen is still the
    // east one.
    EXPECT_EQ(LogicChat::getSingleton()->getLines(EChannel::World).size(), linesBefore + 1);
    EXPECT_EQ(LogicMap::getSingleton()->getScreenId(), kEastScreen);

    // The east town reports itself as it starts, and only then is the home screen taken.
    bool eastStarted = false;
    waitUntil([&] {
        const int screen = LogicMap::getSingleton()->getScreenId();
        // The state is gone again by the time the wait ends, so it is noted at each look. It asks
        // for the east screen and the city scene together, since the screen id alone changes as
        // soon as the load begins.
        eastStarted |= screen == kEastScreen && scene().getSceneID() == kCityScene;
        return screen == kHomeScreen;
    });
    EXPECT_TRUE(eastStarted);
    waitForScene(kCityScene);
    // Gives the home screen's report time to reach the server after its scene has started.
    step(3);
    std::vector<int> reported;
    for (const auto& report : server().log().received<MSG_LOAD_MAP_FINISH>())
        reported.push_back(report.mapId);
    // One report for each load, in the order the maps were sent. Had the second load replaced the
    // first, the east screen would be missing here.
    EXPECT_THAT(reported, testing::ElementsAre(kEastScreen, kHomeScreen));
}

} // namespace

TEST_F(MapLoadTest, APlaceThatTheTablesLackEndsTheLineAndSaysSoNotThatItWasLost) {
    constexpr int kUnknownPlaceText = 60081;
    constexpr int kLostText = 60002;
    enterTown(veteran());
    push(MSG_LOAD_MAP{.position = {987'654, 900, 100}});
    // The place is unknown to the tables, so the wait is for a text and not for a scene.
    ASSERT_TRUE(waitUntil([&] { return findText(clientText(kUnknownPlaceText)) != nullptr; }));
    // The text for a lost line must not show as well, since the client has ended this one by its
    // own choice.
    EXPECT_EQ(findText(clientText(kLostText)), nullptr);
    screenshot("unknown_place");
}
