/*
 * Feeds single steps to LogicMask::correctRoadblock, which reports whether the block acts on a
 * step and moves the end point, passed by reference, back to the edge.
 */
#include "logic/logicMap/LogicMask.h"

#include <gtest/gtest.h>

using engine::Point;

TEST(LogicMaskTest, ARoadBlockStopsAStepAtItsEdge) {
    // Spans x 90 to 120 and y 40 to 80. A stopped step ends one unit outside: 89, 121, 81 or 39.
    constexpr engine::Rect kBlock{90, 40, 30, 40};
    const struct {
        const char* name;
        Point from, to, stopped;
        bool acts;
    } cases[] = {
        {"from the left", {80, 50}, {100, 50}, {89, 50}, true},
        {"from the right", {130, 50}, {120, 55}, {121, 55}, true},
        {"from above", {100, 90}, {105, 75}, {105, 81}, true},
        {"from below", {100, 30}, {100, 45}, {100, 39}, true},
        {"a leap across", {80, 50}, {200, 50}, {89, 50}, true},
        {"across the corner", {80, 30}, {95, 45}, {95, 45}, true},
        {"past it", {80, 90}, {200, 90}, {200, 90}, false},
    };
    for (const auto& step : cases) {
        Point end = step.to;
        EXPECT_EQ(LogicMask::correctRoadblock(kBlock, end, step.from), step.acts) << step.name;
        EXPECT_EQ(end, step.stopped) << step.name;
    }

    Point firstPlace(200, 0);
    // A start at (0, 0) counts as a first placing, so the end is left alone although the way there
    // crosses the block.
    EXPECT_FALSE(LogicMask::correctRoadblock({90, 0, 30, 40}, firstPlace, {0, 0}));
}
