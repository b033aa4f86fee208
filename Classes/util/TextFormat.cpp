/*
 * Fills printf-style formats with typed arguments, so that a format can't misread an argument of
 * another type. formatTextArgs walks from one "%" to the next, readConversion splits what follows
 * into options and kind, and fill picks the print overload by the type that the FormatArg holds.
 * An overload that can't serve the kind returns nothing, and the conversion's own source goes into
 * the result instead. Numbers reach snprintf only through printNumber, with a format put together
 * from accepted pieces.
 */
#include "util/TextFormat.h"

#include "util/StringUtil.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

// The blank flag is left out, so that the plain words "50% damage" are not taken for a conversion.
constexpr std::string_view kFlags = "-+#0";
constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kLengthModifiers = "hlLjzt";
constexpr std::string_view kSignedKinds = "di";
constexpr std::string_view kUnsignedKinds = "uxX";
constexpr std::string_view kFloatKinds = "feEgG";
constexpr char kTextKind = 's';
// Keeps a format from asking for gigabytes of padding.
constexpr std::size_t kMaxCountDigits = 3;

// The views point into the caller's format, so a Conversion is valid only as long as that text.
struct Conversion {
    std::string_view source;  // From the "%" to the kind.
    std::string_view options; // Flags, width and precision.
    bool leftAligned = false;
    int width = 0;
    std::optional<int> precision;
    char kind = 0;
};

bool isOneOf(char c, std::string_view set) {
    return set.find(c) != std::string_view::npos;
}

std::string_view takeRun(std::string_view& text, std::string_view set) {
    // When the whole text belongs to the set, the search gives npos and substr takes everything;
    // when nothing does, the run is empty and the text stays as it is.
    const std::string_view run = text.substr(0, text.find_first_not_of(set));
    text.remove_prefix(run.size());
    return run;
}

bool isKind(char c) {
    return c == kTextKind || isOneOf(c, kSignedKinds) || isOneOf(c, kUnsignedKinds) || isOneOf(c, kFloatKinds);
}

// `text` starts at a "%".
std::optional<Conversion> readConversion(std::string_view text) {
    Conversion conversion;
    std::string_view rest = text.substr(1);
    conversion.leftAligned = isOneOf('-', takeRun(rest, kFlags));
    const std::string_view width = takeRun(rest, kDigits);
    conversion.width = StringUtil::toInt(width);
    std::string_view precision;
    if (rest.starts_with('.')) {
        rest.remove_prefix(1);
        precision = takeRun(rest, kDigits);
        conversion.precision = StringUtil::toInt(precision);
    }
    // For "%-08.3lld" the rest is now "lld", so the options are "-08.3". The length modifier is
    // dropped here because printNumber adds its own.
    conversion.options = text.substr(1, text.size() - rest.size() - 1);
    takeRun(rest, kLengthModifiers);
    if (rest.empty() || !isKind(rest.front()) || std::max(width.size(), precision.size()) > kMaxCountDigits) {
        return std::nullopt;
    }
    conversion.kind = rest.front();
    conversion.source = text.substr(0, text.size() - rest.size() + 1);
    return conversion;
}

// The format is rebuilt from checked pieces, with the length modifier that fits `number`.
template <class Number>
std::string printNumber(std::string_view options, std::string_view modifier, char kind, Number number) {
    const std::string format = std::string("%").append(options).append(modifier) + kind;
    // The first call only measures. A failure gives a negative length, which becomes an empty
    // text.
    std::string text(static_cast<std::size_t>(std::max(std::snprintf(nullptr, 0, format.c_str(), number), 0)), '\0');
    // The extra byte is for the terminator, which lands on the one that the string already keeps
    // after its end.
    std::snprintf(text.data(), text.size() + 1, format.c_str(), number);
    return text;
}

std::optional<std::string> print(const Conversion& conversion, std::uint64_t number) {
    // An unsigned number under "%d" is printed as unsigned, so a value above the signed maximum
    // doesn't turn negative.
    const char kind = isOneOf(conversion.kind, kSignedKinds) ? 'u' : conversion.kind;
    if (!isOneOf(kind, kUnsignedKinds)) {
        return std::nullopt;
    }
    return printNumber(conversion.options, "ll", kind, static_cast<unsigned long long>(number));
}

std::optional<std::string> print(const Conversion& conversion, std::int64_t number) {
    if (!isOneOf(conversion.kind, kSignedKinds)) {
        // Other integer kinds show all 64 bits, so -1 under "%x" gives sixteen f's. The unsigned
        // overload never hands back, so the two can't call each other forever.
        return print(conversion, static_cast<std::uint64_t>(number));
    }
    return printNumber(conversion.options, "ll", conversion.kind, static_cast<long long>(number));
}

std::optional<std::string> print(const Conversion& conversion, double number) {
    if (!isOneOf(conversion.kind, kFloatKinds)) {
        return std::nullopt;
    }
    return printNumber(conversion.options, "", conversion.kind, number);
}

std::optional<std::string> print(const Conversion& conversion, std::string_view text) {
    if (conversion.kind != kTextKind) {
        return std::nullopt;
    }
    const std::string shown =
        conversion.precision ? StringUtil::subUTF8String(text, *conversion.precision) : std::string(text);
    const auto width = static_cast<std::size_t>(conversion.width);
    // The minimum keeps the unsigned subtraction from wrapping: width 5 pads "abc" with two blanks
    // and "abcdefg" with none. Width counts bytes, not characters.
    const std::string padding(width - std::min(width, shown.size()), ' ');
    return conversion.leftAligned ? shown + padding : padding + shown;
}

std::string fill(const Conversion& conversion, const FormatArg& arg) {
    const auto text = std::visit([&](auto value) { return print(conversion, value); }, arg.value());
    return text.value_or(std::string(conversion.source));
}

} // namespace

std::string formatTextArgs(std::string_view format, std::span<const FormatArg> args) {
    std::string result;
    for (std::size_t percent = format.find('%'); percent != std::string_view::npos; percent = format.find('%')) {
        result += format.substr(0, percent);
        format.remove_prefix(percent);
        const std::optional<Conversion> conversion = readConversion(format);
        if (conversion && !args.empty()) {
            result += fill(*conversion, args.front());
            // The argument is used up even when its kind doesn't match, so later conversions keep
            // their own: "%d %s" with the texts "a" and "b" gives "%d b".
            args = args.subspan(1);
            format.remove_prefix(conversion->source.size());
        } else {
            result += '%';
            // "%%" is skipped as a pair and leaves one "%". Otherwise only the "%" is passed, and
            // the characters after it are copied as plain text.
            format.remove_prefix(format.starts_with("%%") ? 2 : 1);
        }
    }
    return result.append(format);
}
