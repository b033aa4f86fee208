/*
 * Opens the world map through a portal and checks how it pages, which cities can be reached and
 * how it is drawn. The travel tests go from openMap, with or without a goal city, through a tap or
 * an automatic journey to waitForCity, and compare the outcome with the transmit requests in the
 * server's log. The drawing test inspects a rendered frame and the textures behind the pages.
 */
#include "app/SceneID.h"
#include "app/ui/base/ViewGroup.h"
#include "app/ui/drawable/DrawableImage.h"
#include "app/ui/widget/HorizontalPager.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "game/common/DialogCommon.h"
#include "logic/logicMap/LogicMap.h"
#include "net/messages/MapMessages.h"
#include "tests/support/GameTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>

namespace {

enum ViewId { kPager = 1, kPreviousPage = 4, kNextPage = 5, kTravelNote = 6, kClouds = 7 };
constexpr int kWorldPortal = 100112;
constexpr int kFrostmere = 1002;
constexpr int kEmberwatch = 1003;
constexpr int kQuelhaven = 1001;

class GameWorldmapTest : public GameTest {
protected:
    // A goal of 0 opens the map without a destination. The assertion ends only this helper when it
    // fails, so the calling test still runs on.
    void openMap(devserver::Role& role, int goalCityId = 0, const LaunchOptions& options = {}) {
        enterTown(role, options);
        LogicMap::getSingleton()->doTransmitEx(kWorldPortal, goalCityId);
        stepSeconds(1.1f);
        ASSERT_TRUE(isOpen(MODULE_WORLDMAP));
    }
    // The middle of a city's place on the map, shown or not: each is tagged with its city.
    engine::Point nodeOf(int cityId) {
        const View* found = nullptr;
        // A lambda cannot name itself, so it is handed itself as `self` to descend through nested
        // groups. A matching view is not searched further, but its siblings are, so the last match
        // in child order wins.
        const auto look = [&](const auto& self, const View& part) -> void {
            if (part.getTag() == cityId) {
                found = &part;
            } else if (const auto* group = dynamic_cast<const ViewGroup*>(&part)) {
                for (const View* child : group->getChildren()) {
                    self(self, *child);
                }
            }
        };
        look(look, *window(MODULE_WORLDMAP).get(kPager));
        EXPECT_NE(found, nullptr) << "no place for city " << cityId;
        return centerOf(found);
    }
    void waitForCity(int cityId) {
        // The loading scene is awaited first, so that a city scene already running before the
        // journey cannot pass for the arrival.
        waitForScene(kLoadMapScene);
        waitForScene(kCityScene);
        EXPECT_EQ(LogicMap::getSingleton()->getAreaId(), cityId);
        EXPECT_FALSE(isOpen(MODULE_WORLDMAP));
    }
};

TEST_F(GameWorldmapTest, TurnsPagesAndTravelsToAConfirmedCity) {
    openMap(veteran());
    screenshot("world_map");
    EXPECT_FALSE(isShown(kPreviousPage));
    tap(kNextPage);
    waitUntil([&] { return isShown(kPreviousPage); });
    // The next button is gone after one turn, so the map is expected to have two pages here.
    EXPECT_FALSE(isShown(kNextPage));
    // A drag to the right, from 200 to 800, brings the previous page back.
    drag({200, 100}, {800, 100});
    waitUntil([&] { return isShown(kNextPage); });

    tapAt(nodeOf(kFrostmere));
    EXPECT_THAT(texts(dialog()), testing::Contains("Travel to Frostmere?"));
    tap(DialogCommon::kRightButton);
    waitForCity(kFrostmere);
    const auto requests = server().log().received<MSG_REQUEST_TRANSMIT_TO>();
    // One confirmed journey must send one request; a repeated one would fail here.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].portalId, kWorldPortal);
}

TEST_F(GameWorldmapTest, ThePagerRestsOnAWholePage) {
    openMap(veteran());
    const HorizontalPager& pager = *view<HorizontalPager>(kPager);
    ASSERT_GE(pager.getPageCount(), 2);
    const engine::Point start = centerOf(&pager);
    // This drag covers 90 in a duration of 1, the swipe below 300 in 0.15. That is a speed of 90
    // against 2000, so both distance and speed set them apart.
    drag(start, start - engine::Point(90, 0), 1);
    settle();
    stepSeconds(1);
    EXPECT_EQ(pager.getPageIndex(), 0) << "a short slow drag glides back";
    EXPECT_FALSE(isShown(kPreviousPage));

    drag(start, start - engine::Point(300, 0), 0.15f);
    stepSeconds(1);
    EXPECT_EQ(pager.getPageIndex(), 1) << "a swipe turns exactly one page";
    tap(kPreviousPage);
    stepSeconds(1);
    EXPECT_EQ(pager.getPageIndex(), 0);
    tap(kNextPage);
    stepSeconds(1);
    EXPECT_EQ(pager.getPageIndex(), 1);
}

TEST_F(GameWorldmapTest, AGoalIsTravelledToUnasked) {
    openMap(veteran(), kEmberwatch);
    EXPECT_TRUE(isShown(kTravelNote));
    screenshot("world_map_goal");
    // Nothing was tapped and no dialog confirmed since the map opened: the goal alone has to start
    // the journey.
    waitForCity(kEmberwatch);
}

TEST_F(GameWorldmapTest, ACityAboveTheHerosLevelIsOutOfReachAndHisOwnClosesTheMap) {
    openMap(newHero(), kFrostmere);
    EXPECT_FALSE(isShown(kTravelNote));
    EXPECT_FALSE(isShown(kNextPage));
    // Leaves time for an automatic journey to start, so that the empty request log at the end
    // means something.
    stepSeconds(2);
    tapAt(nodeOf(kFrostmere));
    EXPECT_FALSE(hasDialog());
    tapAt(nodeOf(kQuelhaven));
    EXPECT_FALSE(isOpen(MODULE_WORLDMAP));
    EXPECT_TRUE(server().log().received<MSG_REQUEST_TRANSMIT_TO>().empty());
}

TEST_F(GameWorldmapTest, TheSeaSpansAWideScreenAndEachRegionIsDrawnInFullAtItsSize) {
    openMap(veteran(), 0, {.width = 1280, .height = 720});
    // The clouds would add colour steps of their own to the row measured below.
    view(kClouds)->setVisible(false, false);
    const engine::Image frame = drawFrame();
    // The bottom row is open sea from one side of the screen to the other, past the pages' edges.
    const int y = frame.getHeight() - 20;
    int steepest = 0;
    for (int x = 1; x < frame.getWidth(); ++x) {
        const engine::Color4B left = frame.getPixel(x - 1, y);
        const engine::Color4B right = frame.getPixel(x, y);
        // Keeps the largest step between neighbouring pixels in red, green or blue. Going from
        // (10, 60, 120) to (12, 61, 125) gives 5, which is over the limit of 3, while a slow
        // gradient across the whole screen passes.
        steepest =
            std::max({steepest, std::abs(left.r - right.r), std::abs(left.g - right.g), std::abs(left.b - right.b)});
    }
    EXPECT_LE(steepest, 3) << "no band, edge or banding in the sea";

    const auto& pager = *view<HorizontalPager>(kPager);
    ASSERT_FALSE(pager.getChildren().empty());
    for (View* page : pager.getChildren()) {
        const View* map = page->asGroup()->getChildren().at(0);
        const auto* picture = dynamic_cast<const DrawableImage*>(map->getBackground());
        ASSERT_NE(picture, nullptr);
        const engine::Texture* texture = picture->getSprite()->getTexture();
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getFormat(), engine::PixelFormat::Rgba8888);
        // A texture smaller than its view would have to be stretched, so neither side may fall
        // short.
        EXPECT_GE(texture->getSize().width, map->getWidth());
        EXPECT_GE(texture->getSize().height, map->getHeight());
    }
}

} // namespace
