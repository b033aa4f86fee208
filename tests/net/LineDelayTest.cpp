// What a replay makes up of its line: never more than the line plainly takes.
#include "net/LineDelay.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <vector>

namespace {

struct Checks {
    const char* name;
    std::vector<std::uint64_t> roundTrips; // milliseconds, oldest first
    float oneWay;                          // seconds
};

class LineDelayTest : public testing::TestWithParam<Checks> {};

TEST_P(LineDelayTest, GoesByTheLeastOfTheLastThreeRoundTrips) {
    LineDelay line;
    std::uint64_t now = 5000;
    for (const std::uint64_t roundTrip : GetParam().roundTrips) {
        line.heard(now, now + roundTrip);
        now += 30000;
    }
    EXPECT_NEAR(line.oneWaySeconds(), GetParam().oneWay, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineDelayTest,
    testing::Values(Checks{"NoneYet", {}, 0}, Checks{"Fast", {40, 30, 50}, 0}, Checks{"Slow", {440, 420, 460}, 0.19f},
                    // One that waited in a queue does not count; a fast one is forgotten after three more.
                    Checks{"Spike", {420, 2000, 440}, 0.19f}, Checks{"SlowerNow", {40, 420, 440, 460}, 0.19f},
                    Checks{"FasterAgain", {420, 40}, 0}, Checks{"AtMost", {3000, 3000, 3000}, LineDelay::kMostSeconds},
                    // No answer of ten seconds is a round trip.
                    Checks{"StoodStill", {12000}, 0}),
    [](const testing::TestParamInfo<Checks>& info) { return info.param.name; });

TEST(LineDelay, AnAnswerFromBeforeItsCheckAndANewLineCountForNothing) {
    LineDelay line;
    line.heard(5000, 5440);
    line.heard(9000, 8000);
    EXPECT_NEAR(line.oneWaySeconds(), 0.2f, 1e-4f);
    line.reset();
    EXPECT_EQ(line.oneWaySeconds(), 0);
}

} // namespace
