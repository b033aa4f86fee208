// The client's one clock, the server's time, and the server's calendar, which is five hours behind UTC.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TimeUtil {
public:
    enum DateFormat {
        kDateAndTime = 1, // 2015-03-15 19:00:00
        kLocalized = 2,   // as the client texts have it
        kDate = 3,        // 03-15-2015
        kHourMinute = 4,  // 19:00
    };

    struct DateTime {
        int year;
        int month; // from 1
        int day;
        int hour;
        int minute;
        int second;
    };

    // The server's clock less ours in milliseconds, from the last time sync.
    static inline std::int64_t s_serverDelta = 0;

    // Since 1970. The device's clock is read once, so setting it later changes nothing.
    static std::uint64_t getSystemMilliSecond();
    static std::int64_t getServerTime();
    static std::int64_t getServerSeconds() { return getServerTime() / 1000; }

    // Empty for a type that is no DateFormat.
    static std::string toServerDateAndTime(std::int64_t seconds, int type);
    // Equal for two times of one server day, and larger for a later day.
    static int getServerDay(std::int64_t seconds);

    // The device's local time.
    static DateTime getCurTimeData();
    // Reads "year-month-day hour:minute:second" as the device's local time, and adds the server's five hours.
    static bool toTime(std::string_view text, long& out);
};
