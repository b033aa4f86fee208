/*
 * Both scans strip what from_chars would refuse, then convert in a single call. A text that holds
 * no number comes back as an empty optional, which callers can tell from a real 0.
 */
#include "util/NumberScan.h"

#include <charconv>
#include <limits>

namespace {

bool isBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// from_chars accepts neither leading blanks nor a plus sign.
std::string_view skipToNumber(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    // In "+-5" the plus stays, so from_chars fails and the text counts as no number rather than as
    // -5.
    if (text.starts_with('+') && !text.starts_with("+-")) {
        text.remove_prefix(1);
    }
    return text;
}

} // namespace

std::optional<int> scanInt(std::string_view text) {
    text = skipToNumber(text);
    int number = 0;
    const std::errc error = std::from_chars(text.data(), text.data() + text.size(), number).ec;
    if (error == std::errc::invalid_argument) {
        return std::nullopt;
    }
    if (error == std::errc::result_out_of_range) {
        // from_chars leaves `number` untouched on overflow, so the sign picks the limit:
        // "-99999999999" gives the smallest int.
        return text.starts_with('-') ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    return number;
}

std::optional<float> scanFloat(std::string_view text) {
    text = skipToNumber(text);
    float number = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), number).ec == std::errc::invalid_argument) {
        return std::nullopt;
    }
    return number;
}
