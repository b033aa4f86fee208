/*
 * Supplies the current time on the device and the server, and turns seconds into server dates and
 * typed dates into seconds. The current time runs on the steady clock from an offset taken once,
 * and s_serverDelta moves it to the server's time. Server dates go through onServerCalendar, which
 * shifts the seconds and then reads them as UTC, so the device's time zone plays no part there.
 * getCurTimeData and toTime do depend on that zone.
 */
#include "util/TimeUtil.h"

#include "engine/core/Clock.h"
#include "platform/Shell.h"
#include "util/MathUtil.h"
#include "util/StringUtil.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <iterator>
#include <optional>
#include <vector>

namespace {

constexpr int kServerOffsetSeconds = 5 * 60 * 60;
constexpr int kFirstYear = 1900;
constexpr int kLocalizedFormatText = 40172;

std::optional<std::tm> onServerCalendar(std::int64_t seconds) {
    // Unsigned, so that an absurd time from the wire wraps instead of overflowing.
    const auto shifted = static_cast<std::time_t>(static_cast<std::uint64_t>(seconds) - kServerOffsetSeconds);
    std::tm parts{};
    return gmtime_r(&shifted, &parts) ? std::optional(parts) : std::nullopt;
}

const char* formatOf(int type) {
    switch (type) {
    case TimeUtil::kDateAndTime: return "%Y-%m-%d %X";
    case TimeUtil::kLocalized: return StringUtil::getClientStr(kLocalizedFormatText);
    case TimeUtil::kDate: return "%m-%d-%Y";
    case TimeUtil::kHourMinute: return "%H:%M";
    default: return nullptr;
    }
}

} // namespace

std::uint64_t TimeUtil::getSystemMilliSecond() {
    // Set by the first call and kept for the life of the program; later calls only add the steady
    // clock to it.
    static const std::int64_t steadyToWall =
        std::llround(AndroidSystemCurrentTimeMillis()) - engine::Clock::steadyMilliseconds();
    return static_cast<std::uint64_t>(engine::Clock::steadyMilliseconds() + steadyToWall);
}

std::int64_t TimeUtil::getServerTime() {
    // Unsigned addition wraps, so a negative delta still subtracts: -5 becomes 2^64 - 5, and the
    // sum ends up 5 lower.
    return static_cast<std::int64_t>(getSystemMilliSecond() + static_cast<std::uint64_t>(s_serverDelta));
}

std::string TimeUtil::toServerDateAndTime(std::int64_t seconds, int type) {
    const char* format = formatOf(type);
    const auto parts = onServerCalendar(seconds);
    if (!format || !parts) {
        return {};
    }
    std::array<char, 100> text{};
    // strftime returns 0 when the result doesn't fit the buffer, which gives an empty text rather
    // than a cut one.
    return {text.data(), std::strftime(text.data(), text.size(), format, &*parts)};
}

int TimeUtil::getServerDay(std::int64_t seconds) {
    const auto parts = onServerCalendar(seconds);
    // The year counts from 1900 and the month from 0, so 2015-03-15 gives 1150215. The number is
    // for comparing days, not for showing; 0 means the time has no calendar date.
    return parts ? static_cast<int>(parts->tm_year * 10000LL + parts->tm_mon * 100 + parts->tm_mday) : 0;
}

TimeUtil::DateTime TimeUtil::getCurTimeData() {
    const std::time_t now = engine::Clock::wallMilliseconds() / 1000;
    std::tm parts{};
    localtime_r(&now, &parts);
    return {parts.tm_year + kFirstYear, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

bool TimeUtil::toTime(std::string_view text, long& out) {
    std::vector<std::string> halves;
    StringUtil::splitstr(text, ' ', halves);
    if (halves.size() != 2) {
        return false;
    }
    const auto fields = [](std::string_view half, char separator) {
        std::vector<std::string> pieces;
        StringUtil::splitstr(half, separator, pieces);
        std::vector<int> numbers;
        // One piece that is no number leaves the list empty, and the size check below then refuses
        // the text.
        if (std::ranges::all_of(pieces, [](const std::string& piece) { return MathUtil::isNumber(piece); })) {
            std::ranges::transform(pieces, std::back_inserter(numbers), StringUtil::toInt);
        }
        return numbers;
    };
    const std::vector<int> date = fields(halves[0], '-');
    const std::vector<int> clock = fields(halves[1], ':');
    if (date.size() != 3 || clock.size() != 3) {
        return false;
    }
    std::tm parts{};
    parts.tm_year = date[0] - kFirstYear;
    parts.tm_mon = date[1] - 1;
    parts.tm_mday = date[2];
    parts.tm_hour = clock[0];
    parts.tm_min = clock[1];
    parts.tm_sec = clock[2];
    // A negative value lets mktime work out whether daylight saving applies on that date.
    parts.tm_isdst = -1;
    // mktime carries fields that are out of range, so 2015-02-30 is read as March 2. `out` is left
    // untouched when the text is refused.
    out = std::mktime(&parts) + kServerOffsetSeconds;
    return true;
}
