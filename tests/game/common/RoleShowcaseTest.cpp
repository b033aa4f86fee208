#include "game/common/RoleShowcase.h"
#include "app/RPGGame.h"
#include "app/ui/widget/NodeHostView.h"
#include "engine/scene/Sprite.h"
#include "landbattle/LandShadow.h"
#include "tests/support/GameTest.h"

#include <fmt/format.h>

#include <tuple>

namespace {

struct Host {
    const char* window;
    int width;
    int height;
};

// The hosts of the windows that show the hero: the bag, the properties, the fashion preview and the star-soul slots.
constexpr Host kHosts[] = {
    {"bag", 204, 240}, {"properties", 204, 270}, {"fashion", 180, 260}, {"star souls", 220, 250}};

// The hero and his weapon, without the shadow at his feet.
engine::Rect figureBounds(engine::Node& figure) {
    engine::Rect bounds;
    for (const auto& part : figure.getChildren()) {
        if (!dynamic_cast<LandShadow*>(part.get()))
            bounds = bounds.united(engine::drawnBoundsOf(*part));
    }
    if (const auto* body = dynamic_cast<const engine::Sprite*>(&figure))
        bounds = bounds.united(figure.getTransformToWorld().apply(body->getDrawnBox()));
    return bounds;
}

class RoleShowcaseTest : public GameTest, public testing::WithParamInterface<std::tuple<EDT_CAREER, Host>> {};

// A hero on show greets the player, and neither that nor his standing takes any of him outside the host: what lies
// around it is a currency bar, a level or the frame of a preview.
TEST_P(RoleShowcaseTest, TheFigureStaysInsideItsHostWhileItGreets) {
    const auto [career, host] = GetParam();
    launch();
    game().loadData(); // the figures' frames, as signing in loads them
    auto* view = show(fmt::format(R"(<GravityLayout width="match_parent" height="match_parent">
                              <NodeHostView id="1" width="{}" height="{}" gravity="center"/></GravityLayout>)",
                                  host.width, host.height))
                     .get<NodeHostView>(1);
    showRole(view, {.career = career});

    const engine::Rect room = view->getNode()->getWorldBoundingBox();
    engine::Rect reached;
    for (float seconds = 0; seconds < 3; seconds += kFrameSeconds) {
        step();
        reached = reached.united(figureBounds(*view->getContent()));
    }
    EXPECT_GE(reached.minX(), room.minX());
    EXPECT_LE(reached.maxX(), room.maxX());
    EXPECT_GE(reached.minY(), room.minY());
    EXPECT_LE(reached.maxY(), room.maxY()) << "the top of the figure, above the host's";
}

std::string testName(const testing::TestParamInfo<std::tuple<EDT_CAREER, Host>>& info) {
    std::string window = std::get<Host>(info.param).window;
    std::ranges::replace(window, ' ', '_');
    return fmt::format("Career{}_{}", int{std::get<EDT_CAREER>(info.param)}, window);
}

INSTANTIATE_TEST_SUITE_P(Hosts, RoleShowcaseTest,
                         testing::Combine(testing::ValuesIn(kPlayableCareers), testing::ValuesIn(kHosts)), testName);

} // namespace
