#include "util/TimeUtil.h"

#include "engine/core/Clock.h"
#include "tests/support/GameTest.h"

#include <ctime>

namespace {

constexpr std::int64_t kIdesOfMarch = 1'426'395'600; // 15 March 2015, 05:00 UTC

TEST_F(GameTest, TheClockIgnoresTheDevicesAndRunsForMonths) {
    launch();
    const std::uint64_t start = TimeUtil::getSystemMilliSecond();
    EXPECT_EQ(start / 1000, kStartSeconds);
    engine::Clock::freeze(std::chrono::seconds(1));
    engine::Clock::advance(std::chrono::days(100));
    EXPECT_EQ(TimeUtil::getSystemMilliSecond() - start, 8'640'000'000);
    TimeUtil::s_serverDelta = -5;
    EXPECT_EQ(TimeUtil::getServerTime(), start + 8'640'000'000 - 5);
    EXPECT_EQ(TimeUtil::toServerDateAndTime(kIdesOfMarch, TimeUtil::kLocalized), "03/15/2015 00:00");
}

TEST(TimeUtil, TheServersDayBeginsAtFiveUtc) {
    EXPECT_EQ(TimeUtil::getServerDay(kIdesOfMarch), 1150215);
    EXPECT_EQ(TimeUtil::getServerDay(kIdesOfMarch - 1), 1150214);
    EXPECT_EQ(TimeUtil::getServerDay(INT64_MIN), 0);
    for (const auto& [type, text] : {std::pair{1, "1969-12-31 19:00:00"}, {3, "12-31-1969"}, {4, "19:00"}, {5, ""}}) {
        EXPECT_EQ(TimeUtil::toServerDateAndTime(0, type), text);
    }
}

TEST(TimeUtil, ATextNeedsThreeDateFieldsAndThreeClockFields) {
    setenv("TZ", "UTC-2", 1);
    tzset();
    long seconds = 0;
    for (const char* bad : {"", "2015-03-15", "2015-03 00:00:00", "2015-03-15 00:00", "2015-03-15  00:00:00",
                            "2015-03-1x 00:00:00", "2015-03-15 00:00:", "2015-03-15 00:+1:00"}) {
        EXPECT_FALSE(TimeUtil::toTime(bad, seconds)) << bad;
    }
    EXPECT_EQ(seconds, 0);
    EXPECT_TRUE(TimeUtil::toTime("2015-03-15 02:00:07", seconds));
    EXPECT_EQ(seconds, kIdesOfMarch + 7);
}

} // namespace
