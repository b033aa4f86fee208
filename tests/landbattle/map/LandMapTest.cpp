/*
 * Checks the map behind the figures: its strips and weather, its shaking, its layers and where the
 * camera holds it. Most tests enter a town or a fight, let time pass in steps and then read
 * positions from the tree of nodes under land(). The map scrolls by moving that node, so land's x
 * plus a figure's x tells where the figure stands in the window.
 */
#include "landbattle/map/LandMap.h"

#include "app/DisplayManager.h"
#include "battle/ShakeEvents.h"
#include "data/Tables.h"
#include "data/records/MonsterRecords.h"
#include "data/records/WorldRecords.h"
#include "devserver/features/Stages.h"
#include "engine/scene/DrawnNode.h"
#include "engine/scene/ParticleSystem.h"
#include "landbattle/map/LandStrip.h"
#include "landbattle/weather/LandDust.h"
#include "landbattle/weather/LandParticles.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicBattle/LogicBattle.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicMap/LogicMask.h"
#include "net/messages/FightMessages.h"
#include "scene/LandBattleScene.h"
#include "tests/support/WorldTest.h"

#include <algorithm>

namespace {

class LandMapTest : public WorldTest {
protected:
    // Matches by dynamic_cast, so subclasses of Kind are found too, in the order the tree is
    // walked. The pointers are borrowed from the scene and good only while their nodes stand in
    // it.
    template <class Kind>
    std::vector<Kind*> nodesOf() {
        std::vector<Kind*> found;
        land().forEachInSubtree([&](engine::Node& node) {
            if (auto* match = dynamic_cast<Kind*>(&node)) {
                found.push_back(match);
            }
        });
        return found;
    }

    // Into the first sample stage whose first screen has that weather, through the server, among its monsters.
    void enterStageWithWeather(int weather) {
        TableSet& tables = server().tables();
        const auto areas = tables.allRows<CDatasetAreaData>();
        // A screen or scenery that a row names may be absent from the sample tables; the null
        // checks pass over such rows instead of reading through them.
        const auto area = std::ranges::find_if(areas, [&](const CDatasetAreaData& row) {
            const auto* screen = tables.findRow<CDatasetCfg_scrnData>(row.firstScreenId);
            const auto* scenery = screen ? tables.findRow<CDatasetRes_sceneData>(screen->sceneId) : nullptr;
            return row.kind == AreaKind::Stage && scenery && scenery->weather == weather;
        });
        // Must come before area->id is read: with no match the iterator is the end and points at
        // no row.
        ASSERT_NE(area, areas.end()) << weather;
        veteran().position = {kEastScreen, 1950, 125};
        enterTown(veteran());
        ASSERT_EQ(server().feature<devserver::Stages>().enter(veteran(), area->id), kResultOk);
        waitForScene(kLoadMapScene);
        waitForScene(kLandBattleScene);
        // The scene runs before the server's monsters are in it, so their arrival is awaited as
        // well.
        ASSERT_TRUE(waitUntil([] { return !entities().monsters.empty(); }));
    }
};

TEST_F(LandMapTest, ADriftingStripLeavesNoGapInAnyDirection) {
    launch();
    using enum LandStrip::Drift;
    for (const auto drift : {Up, Down, Left, Right}) {
        const auto strip = engine::makeRef<LandStrip>("weather/fog.png;weather/fog.png", drift);
        const auto& pictures = strip->getChildren();
        const bool vertical = drift == Up || drift == Down;
        const engine::Size size = pictures[0]->getContentSize();
        // Checked after each move, since a gap would show just when a picture jumps from one end
        // to the other. With pictures 1000 wide, the two stay 999 apart, overlapping by one to
        // hide the seam, and the first stays within 1100 of the origin.
        for (int i = 0; i < 300; ++i) {
            strip->moveNode(17, size);
            const engine::Point apart = pictures[0]->getPosition() - pictures[1]->getPosition();
            ASSERT_EQ(apart.length(), (vertical ? size.height : size.width) - 1) << static_cast<int>(drift);
            ASSERT_LE(pictures[0]->getPosition().length(), 1.1f * (vertical ? size.height : size.width));
        }
    }
}

TEST_F(LandMapTest, AShakeIsLimitedAndLeavesTheWorldWhereItWas) {
    enterTown(veteran());
    GlobalEventSet& events = *GlobalEventSet::getSingleton();
    const engine::Point rest = land().getPosition();
    events.fireEvent(GlobalEventSet::kShaking, EventShaking({100, -100}));
    // 2.5 % of what the window shows of the map.
    const engine::Size shown =
        DisplayManager::getInstance()->getWindowSize() / DisplayManager::getInstance()->getScale();
    // The request for 100 and -100 is cut to the limit and keeps its signs: with 960 by 640 shown,
    // the map moves by 24 and -16.
    const engine::Point moved = land().getPosition() - rest;
    EXPECT_NEAR(moved.x, 0.025f * shown.width, 0.01f);
    EXPECT_NEAR(moved.y, -0.025f * shown.height, 0.01f);
    events.fireEvent(GlobalEventSet::kShakeEnded);

    events.fireEvent(GlobalEventSet::kShakeRequested, EventShake(11, veteran().id() + 1));
    step(3);
    EXPECT_EQ(land().getPosition(), rest) << "a stranger's skill shakes nothing";

    // The second shake is asked for as soon as the first has moved the map. Were it to take that
    // shifted place for its rest, the map would not come back to where it was.
    for (int i = 0; i < 2; ++i) {
        events.fireEvent(GlobalEventSet::kShakeRequested, EventShake(11, veteran().id()));
        waitUntil([&] { return land().getPosition() != rest; }, 1);
    }
    stepSeconds(4);
    EXPECT_EQ(land().getPosition(), rest);
}

TEST_F(LandMapTest, TheTownHasSnow) {
    enterTown(veteran());
    ASSERT_THAT(nodesOf<LandRain>(), testing::SizeIs(1));
    EXPECT_EQ(nodesOf<LandRain>()[0]->getChildren().back()->getPositionX(), 2500);
}

TEST_F(LandMapTest, TheCaveDriftsWithDustBothWaysAndLeavesNoGap) {
    enterStageWithWeather(1);
    const auto dust = nodesOf<LandDust>();
    ASSERT_THAT(dust, testing::SizeIs(2));
    EXPECT_TRUE(nodesOf<LandSpark>().empty());
    const float mapWidth = LogicMap::getSingleton()->getMapSize().width;
    std::vector<float> starts;
    for (const LandDust* band : dust) {
        // Enough pictures to span the map at the start; whether they still do after drifting is
        // counted further down.
        EXPECT_GE(band->getChildren().size() * band->getChildren()[0]->getContentSize().width, mapWidth);
        starts.push_back(band->getChildren()[0]->getPositionX());
    }
    stepSeconds(3);
    EXPECT_LT(dust[0]->getChildren()[0]->getPositionX(), starts[0]) << "one band drifts left";
    EXPECT_GT(dust[1]->getChildren()[0]->getPositionX(), starts[1]) << "the other right";
    EXPECT_GT(dynamic_cast<const engine::DrawnNode&>(*dust[0]->getChildren()[0]).getOpacity(), 0) << "they fade in";
    screenshot("weather-dust");
    stepSeconds(20);
    for (const LandDust* band : dust) {
        const auto& pictures = band->getChildren();
        // Counts just the pictures that overlap the map, not those waiting beyond its ends. On a
        // map 2000 wide with pictures 512 wide, four must overlap it, as 4 * 512 is 2048 and three
        // give 1536.
        const auto covered = std::ranges::count_if(pictures, [&](const auto& picture) {
            const engine::Rect box = picture->getBoundingBox();
            return box.maxX() > 0 && box.x < mapWidth;
        });
        EXPECT_GE(covered * pictures[0]->getContentSize().width, mapWidth) << "the drift leaves no gap";
    }
}

TEST_F(LandMapTest, TheRuinsGlowWithSparksAlongTheWholeMap) {
    enterStageWithWeather(3);
    EXPECT_TRUE(nodesOf<LandDust>().empty());
    const auto sparks = nodesOf<LandSpark>();
    ASSERT_THAT(sparks, testing::SizeIs(1));
    stepSeconds(2);
    const auto& emitters = sparks[0]->getChildren();
    const float mapWidth = LogicMap::getSingleton()->getMapSize().width;
    // The division is cut to a whole number before it is doubled: a map 2600 wide asks for 2 * 5,
    // so at least 10 emitters.
    EXPECT_GE(emitters.size(), 2 * static_cast<std::size_t>(mapWidth / 500)) << "sparks and motes along the map";
    EXPECT_TRUE(std::ranges::all_of(emitters, [](const auto& node) {
        const auto* emitter = dynamic_cast<const engine::ParticleSystem*>(node.get());
        return emitter && emitter->getParticleCount() > 0;
    }));
    screenshot("weather-sparks");
}

TEST_F(LandMapTest, TheMapShowsItsLightsAndTheSceneEffectsOfKnownLayers) {
    addRows("res_scene", "1,0,0,0,map/1/ground.png,map/1/ground,0,0,0,0,0,0,0,0,4,1400|640|2|3|10|200|7;1|2\n");
    // In place of the sample lamps.
    addContent("csv/cfg_scene_effect.csv", "9001,10011,1,300051,700,150\n9002,10011,5,300051,800,150\n");
    enterTown(veteran());
    std::vector<int> zOrders;
    for (const auto& child : land().getLandMap()->getChildren()) {
        zOrders.push_back(child->getZOrder());
    }
    // Exactly three children: the ground, the light at the 7 that ends its entry in the row, and
    // one effect just above the ground. Two effects were added, on layers 1 and 5, so one of them
    // is left out.
    EXPECT_THAT(zOrders, testing::UnorderedElementsAre(LandMap::kGroundZ, 7, LandMap::kGroundZ + 1));
}

TEST_F(LandMapTest, AWideWindowScrollsNoFurtherThanTheMapAndCentresAScreenEffect) {
    veteran().position = {kEastScreen, 2000, 100};
    enterTown(veteran(), {.width = 1280, .height = 720});
    const float viewWidth = land().getLandMap()->getViewSize().width;
    // The hero stands near the map's right end, where the scroll stops: a view 1200 wide on a map
    // of 2400 puts the land at -1200, and any further would show bare window.
    EXPECT_NEAR(land().getPositionX(), viewWidth - LogicMap::getSingleton()->getMapSize().width, 1);
    EXPECT_TRUE(hero().isFlippedX()) << "he looks to the open side";

    LogicBattle::getSingleton()->addScrEffect(500019);
    stepSeconds(0.5f);
    // Half of 1280 by 720. The effect hangs on the root layer and not on the land, so the scrolled
    // map does not shift it.
    EXPECT_EQ(scene().getRootLayer()->getChildren().back()->getPosition(), engine::Point(640, 360));
    screenshot("town-wide");
}

TEST_F(LandMapTest, TheShipArrivesThroughAStormBeforeItsBossAppears) {
    addRows("cfg_scrn", "999612,16,0,2,60,30,1840,190,0,0\n");
    enterTown(veteran());
    enterBattle(LogicMap::kGuideScreenId);
    EXPECT_THAT(nodesOf<LandLightning>(), testing::SizeIs(2));
    EXPECT_THAT(nodesOf<LandLipper>(), testing::SizeIs(1));

    LogicBattle::getSingleton()->setHold(true);
    const auto* boss = findRowIf<CDatasetEnemyData>([](const auto& row) { return row.type == EnemyType::Boss; });
    // The boss is announced before the ship is added, but its entity is held back: none after 4.9
    // seconds, there by 5.2.
    push(MSG_MONSTER_GENERATED_IN_SCENE{}, {MonsterInfo{.typeId = boss->id, .objectId = 1, .x = 1600, .y = 120}});
    LandBattleScene::getRunning()->addBossShip();
    stepSeconds(4.9f);
    // The camera has gone to where the boss comes, well into the window.
    const float shownWidth =
        DisplayManager::getInstance()->getWindowSize().width / DisplayManager::getInstance()->getScale();
    // 1600 is the boss's x on the map. In a window that shows 960 of it, he must come between 480
    // and 768.
    EXPECT_LT(land().getPositionX() + 1600, 0.8f * shownWidth);
    EXPECT_GT(land().getPositionX() + 1600, 0.5f * shownWidth);
    EXPECT_THAT(sounds(), testing::Contains(testing::HasSubstr("ship")));
    EXPECT_TRUE(entities().monsters.empty());
    stepSeconds(0.3f);
    EXPECT_FALSE(entities().monsters.empty());
    screenshot("boss-ship");

    LandBattleScene::getRunning()->changeCameraToBoss(false);
    LandBattleScene::getRunning()->backCamera();
    stepSeconds(3);
    // With the camera released, the land returns to 0, its left end, where the hero is.
    EXPECT_NEAR(land().getPositionX(), 0, 1);
}

} // namespace

namespace {

// The fight's HUD comes after the first look at the hero: a hero who comes into a fight mid-map, and stands, is shown
// where the camera keeps her in a fight, with room for her swing before the buttons.
TEST_F(LandMapTest, AHeroWhoComesIntoAFightMidMapIsShownWithRoomForHerSwing) {
    enterTown(veteran());
    // The area's id is the screen's without its last digit, so screen 10011 lies in area 1001. The
    // message goes out before the map is loaded, as the server would announce it.
    push(MSG_ROLE_ABOUT_TO_ENTER_AREA{.areaId = firstStageScreen() / 10});
    loadMap(firstStageScreen(), 1000, 120, kLandBattleScene);
    stepSeconds(0.5f);
    const LogicMask& lane = *LogicMask::getSingleton();
    const LogicMask::LaneMargins& controls = lane.getLaneMargins();
    // The bounds below are built from these margins and would mean nothing while the view width is
    // still 0.
    ASSERT_GT(controls.viewWidth, 0) << "the HUD says where its controls are";
    const float onScreen = land().getPositionX() + hero().getPositionX();
    // With a view of 960, controls taking 150 on the left and 200 on the right, and a room of 100,
    // she must stand between 250 and 660; the 1 on either side allows for rounding.
    EXPECT_LE(onScreen, controls.viewWidth - controls.right - lane.getHeroRoom() + 1);
    EXPECT_GE(onScreen, controls.left + lane.getHeroRoom() - 1);
}

} // namespace
