#include "util/MathUtil.h"

#include "tests/support/GameTest.h"

#include <limits>
#include <tuple>

using engine::Point;

namespace {

constexpr float kHalfRoot = 0.7071f;

void expectNear(Point actual, Point expected, Point input) {
    EXPECT_LT(actual.distanceTo(expected), 1e-3) << "for " << input.x << ", " << input.y;
}

TEST(MathUtil, DirectionsSnapToEightWays) {
    const std::pair<Point, Point> cases[] = {{{0.9f, 0.43f}, {kHalfRoot, kHalfRoot}},
                                             {{-0.6f, -0.8f}, {-kHalfRoot, -kHalfRoot}},
                                             {{-0.95f, 0.3f}, {-1, 0}},
                                             {{0.3f, -0.95f}, {0, -1}},
                                             {{0, 0}, {0, 0}}};
    for (const auto& [input, expected] : cases) {
        Point snapped;
        MathUtil::calcDir(input.x, input.y, snapped.x, snapped.y);
        expectNear(snapped, expected, input);
    }
}

TEST(MathUtil, ClampedSumsStopAtTheEndsOfInt) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const std::tuple<int, int, int> cases[] = {
        {2, 3, 5}, {kMax, 1, kMax}, {2'000'000'000, 2'000'000'000, kMax}, {kMin, -1, kMin}, {kMax, kMin, -1}};
    for (const auto& [a, b, sum] : cases) {
        EXPECT_EQ(MathUtil::addClamped(a, b), sum) << a << " + " << b;
    }
}

TEST_F(GameTest, AWalkerHeadsForItsTargetAndNeverPassesIt) {
    launch();
    const struct {
        Point to;
        Point speed;
        Point expected;
    } cases[] = {
        {{4, -4}, {100, 100}, {0, 0}},           {{3, 100}, {100, 100}, {0, 1}},
        {{-100, 10}, {100, 100}, {-1, 0}},       {{50, -50}, {100, 100}, {kHalfRoot, -kHalfRoot}},
        {{50, 50}, {4000, 100}, {0, kHalfRoot}}, {{50, 50}, {4000, 4000}, {0, 0}},
    };
    for (const auto& [to, speed, expected] : cases) {
        Point direction{9, 9};
        EXPECT_EQ(MathUtil::computeDirection({}, to, direction, speed), expected != Point());
        expectNear(direction, expected, to);
    }
}

TEST(MathUtil, AnglesRunOneWayAndRotationsTheOther) {
    const std::pair<Point, Point> cases[] = {{{0, 0}, {0, 0}},     {{5, 0}, {0, 0}},      {{5, 5}, {45, 315}},
                                             {{0, 10}, {90, 270}}, {{-5, 0}, {180, 180}}, {{-5, -5}, {225, 135}}};
    for (const auto& [to, expected] : cases) {
        expectNear({MathUtil::computeAngle({}, to), MathUtil::computeRotate({}, to)}, expected, to);
    }
}

} // namespace
