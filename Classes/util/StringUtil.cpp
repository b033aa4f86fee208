// The operations that need neither a table nor the screen; the others are in StringUtilTexts.cpp.
#include "util/StringUtil.h"

#include "util/NumberScan.h"

#include <fmt/core.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;
constexpr char kCsvQuote = '^';

// A byte that cannot start a character counts as a character of its own.
std::size_t characterLength(char lead) {
    // countl_one takes only unsigned types, and plain char may be signed.
    const auto byte = static_cast<unsigned char>(lead);
    // The lead byte's leading one bits give the length: 0xE4 is 11100100, so 3 bytes. ASCII has
    // none and a continuation byte has one, and both count as 1, so every loop over a text moves
    // forward.
    const int leadingOnes = std::countl_one(byte);
    return leadingOnes >= 2 && leadingOnes <= 6 ? static_cast<std::size_t>(leadingOnes) : 1;
}

// Calls `visit(piece)` for each piece that a separator ends, and returns what follows the last separator.
template <class Visit>
std::string_view visitEndedPieces(std::string_view text, std::string_view separator, Visit visit) {
    // An empty separator would be found at position 0 again and again, and the loop would never
    // end.
    if (separator.empty()) {
        return text;
    }
    // For "a,,b" this visits "a" and "" and returns "b". A text that ends in a separator returns
    // an empty rest. The pieces are views into the caller's text.
    for (std::size_t end = text.find(separator); end != std::string_view::npos; end = text.find(separator)) {
        visit(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    return text;
}

// Both end the field at `field` with a zero byte, and return the start of the next one or null after the last.
char* endPlainField(char* field, char separator) {
    for (; *field != '\0'; ++field) {
        if (*field == separator) {
            *field = '\0';
            return field + 1;
        }
    }
    return nullptr;
}

char* endQuotedField(char* field, char separator) {
    for (char* quote = std::strchr(field, kCsvQuote); quote; quote = std::strchr(quote + 1, kCsvQuote)) {
        // A quote closes the field only before a separator or the end of the line. Any other stays
        // in the text: a^b^,c after an opening quote gives the field a^b.
        if (quote[1] == '\0' || quote[1] == separator) {
            *quote = '\0';
            // The byte after the closing quote is the separator or the final zero, so this ends at
            // once with the next field or null.
            return endPlainField(quote + 1, separator);
        }
    }
    // Without a closing quote the field takes the rest of the line, separators included.
    return nullptr;
}

} // namespace

int StringUtil::getSizeByUTF8(std::string_view text) {
    int count = 0;
    // A cut last character may carry `at` past the end, which just ends the loop.
    for (std::size_t at = 0; at < text.size(); at += characterLength(text[at])) {
        ++count;
    }
    return count;
}

std::vector<std::string_view> StringUtil::charactersOf(std::string_view text) {
    std::vector<std::string_view> characters;
    for (std::size_t at = 0; at < text.size(); at += characterLength(text[at])) {
        characters.push_back(text.substr(at, characterLength(text[at])));
    }
    return characters;
}

std::string StringUtil::subUTF8String(std::string_view text, int maxBytes) {
    const auto limit = static_cast<std::size_t>(maxBytes);
    // Past this check `limit` is at most the text's size, so the loop below can't read beyond the
    // text.
    if (text.size() < limit) {
        return std::string(text);
    }
    std::size_t end = 0;
    // With a limit of 3, one ASCII byte followed by a three-byte character stops at 1, since 1 + 3
    // is over the limit.
    while (end < limit && end + characterLength(text[end]) <= limit) {
        end += characterLength(text[end]);
    }
    return std::string(text.substr(0, end));
}

std::string StringUtil::subUTF8ByUTF8Size(std::string_view text, int maxCharacters) {
    std::size_t end = 0;
    for (int count = 0; count < maxCharacters && end < text.size(); ++count) {
        end += characterLength(text[end]);
    }
    // `end` may lie past the text when the last character is cut; substr then stops at the end of
    // the text.
    return std::string(text.substr(0, end));
}

void StringUtil::decodeUtf8String(std::string& text, int maxCharacters) {
    text = subUTF8ByUTF8Size(text, maxCharacters);
}

void StringUtil::clearBrStr(std::string& text) {
    replaceStr(text, "{br}", "");
}

void StringUtil::replaceStr(std::string& text, std::string_view from, std::string_view to) {
    std::string replaced;
    // The pieces and `last` point into `text`, so the result is built apart and moved in at the
    // end. Replacements are not searched again: "aaa" with "aa" turned into "a" gives "aa".
    const auto last = visitEndedPieces(text, from, [&](std::string_view piece) { replaced.append(piece).append(to); });
    text = std::move(replaced.append(last));
}

bool StringUtil::bCharacterIllegal(const char* text) {
    // An empty text passes too, so a caller that needs a digit must check for that itself.
    return std::ranges::all_of(std::string_view(text), [](char c) { return c >= '0' && c <= '9'; });
}

std::string StringUtil::formatTime(int seconds, bool withHours) {
    const std::string clock =
        fmt::format("{:02}:{:02}", seconds % kSecondsPerHour / kSecondsPerMinute, seconds % kSecondsPerMinute);
    // Hours do not wrap, and simply grow wider: 360000 seconds give "100:00:00".
    return withHours ? fmt::format("{:02}:{}", seconds / kSecondsPerHour, clock) : clock;
}

bool StringUtil::isBlank(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

std::string StringUtil::listNames(const std::vector<std::string_view>& names) {
    std::string listed;
    for (const std::string_view name : names) {
        if (!isBlank(name)) {
            // The space follows the last name as well: "A", "" and "B" give "A B ".
            listed.append(name).push_back(' ');
        }
    }
    return listed;
}

int StringUtil::toInt(std::string_view text) {
    // A result of 0 can mean either a written 0 or no number; callers that must tell them apart
    // need scanInt.
    return scanInt(text).value_or(0);
}

float StringUtil::toFloat(std::string_view text) {
    return scanFloat(text).value_or(0.0f);
}

void StringUtil::split(std::string_view text, std::string_view separator, std::vector<std::string>& out) {
    const auto last = visitEndedPieces(text, separator, [&](std::string_view piece) { out.emplace_back(piece); });
    // Each separator found shortens the rest by at least a byte, so an equal size means that none
    // was found. "a" appends nothing, while "a," appends "a" and "".
    if (last.size() != text.size()) {
        out.emplace_back(last);
    }
}

void StringUtil::split2(std::string_view text, std::string_view separator, std::vector<std::string>& out) {
    const auto last = visitEndedPieces(text, separator, [&](std::string_view piece) {
        if (!piece.empty()) {
            out.emplace_back(piece);
        }
    });
    // Outside the filter above, so "a,,b," gives "a", "b" and "".
    out.emplace_back(last);
}

std::vector<std::string> StringUtil::splitNonEmpty(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    split2(text, separator, pieces);
    // split2 can leave one empty piece at the end, and this drops it.
    std::erase_if(pieces, [](const std::string& piece) { return piece.empty(); });
    return pieces;
}

void StringUtil::splitstr(std::string_view text, char separator, std::vector<std::string>& out) {
    const auto append = [&](std::string_view piece) { out.emplace_back(piece); };
    // The separator is passed as a view of one byte, and the rest goes through the same lambda as
    // the pieces, so an empty text still appends one empty piece.
    append(visitEndedPieces(text, {&separator, 1}, append));
}

void StringUtil::splitstrToInt(std::string_view text, char separator, std::vector<int>& out) {
    // Pieces without a number still take their place as 0, which keeps positions aligned: "1,,x"
    // gives 1, 0, 0.
    const auto append = [&](std::string_view piece) { out.push_back(toInt(piece)); };
    append(visitEndedPieces(text, {&separator, 1}, append));
}

void StringUtil::splitCsvLine(char* line, char separator, std::vector<char*>& out) {
    // The fields are pointers into `line`, whose separators are overwritten with zero bytes, so
    // the buffer must be writable and outlive `out`.
    out.push_back(line);
    char* field = endPlainField(line, separator);
    while (field) {
        // Checked before the field is stored, so that the pointer skips the opening quote:
        // 7,^a,b^,c gives 7 then a,b then c. After a trailing separator the field is empty, and is
        // stored before the loop ends.
        const bool quoted = *field == kCsvQuote;
        if (quoted) {
            ++field;
        }
        out.push_back(field);
        field = quoted ? endQuotedField(field, separator) : endPlainField(field, separator);
    }
}
