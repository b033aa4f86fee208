/*
 * Checks the direction in which a fighter sets out to reach a band of distances from its enemy.
 * The cases cover a fighter that is too far, at the right distance or too near, with walls and the
 * enemy's line as complications.
 */
#include "landbattle/ai/Manoeuvres.h"

#include "landbattle/ai/RangeBand.h"

#include <gtest/gtest.h>

namespace {

using engine::Point;

constexpr engine::Rect kWalkArea{0, 0, 2000, 300};
constexpr float d = kDiagonal;

TEST(ManoeuvresTest, TheWayIntoABandDependsOnWhereTheFighterStands) {
    // At 800 against 1000 the distance is 200, inside 100 to 300, so just the height is left to
    // correct. At 1990 against 1950, backing off to 100 would need 2050, past the wall at 2000, so
    // the fighter crosses to the other side.
    constexpr RangeBand kBand{100, 300, 15};
    const struct {
        const char* what;
        Point self;
        Point enemy;
        Point direction;
    } cases[] = {
        {"far, in line", {1500, 150}, {1000, 150}, {-1, 0}},
        {"far, and a diagonal would line up too early", {100, 50}, {1000, 150}, {1, 0}},
        {"far, and a diagonal ends in the band", {600, 50}, {1000, 150}, {d, d}},
        {"far, and a diagonal would overshoot", {690, 290}, {1000, 10}, {1, 0}},
        {"at the right distance", {800, 250}, {1000, 150}, {0, -1}},
        {"too near, off the line", {1050, 250}, {1000, 150}, {1, 0}},
        {"too near, with the wall behind", {1990, 250}, {1950, 150}, {-1, 0}},
        {"too near, with the left wall behind", {10, 250}, {50, 150}, {1, 0}},
        {"too near, just above", {950, 155}, {1000, 150}, {-d, d}},
        {"too near, just below", {950, 145}, {1000, 150}, {-d, -d}},
        {"too near, at the top", {1050, 298}, {1000, 295}, {d, -d}},
        {"too near, at the bottom", {1050, 2}, {1000, 5}, {d, d}},
    };
    for (const auto& [what, self, enemy, direction] : cases) {
        // The extra parentheses keep the macro from splitting its arguments at the commas inside
        // the braces.
        EXPECT_EQ((Manoeuvres{self, enemy, kWalkArea}.intoBand(kBand, 0.675f)), direction) << what;
    }
}

} // namespace
