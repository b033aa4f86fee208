/*
 * Decodes and splits UTF-8 by shortening the caller's view from the front, without copying. Each
 * take removes at least one byte from a text that is not empty, so loops over it end.
 */
#include "engine/text/Utf8.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace engine {

char32_t takeCodePoint(std::string_view& text) {
    // Rejects characters written longer than needed: C0 80 decodes to 0, below the 0x80 that two
    // bytes must reach.
    constexpr std::array<char32_t, 5> kSmallestOfLength{0, 0, 0x80, 0x800, 0x10000};
    constexpr char32_t kLargest = 0x10FFFF;
    constexpr int kPayloadBits = 6;

    const auto lead = static_cast<std::uint8_t>(text.front());
    // The leading ones of the first byte give the length: E2 has three, and E2 82 AC yields
    // 0x20AC.
    const std::size_t length = std::countl_one(lead);
    text.remove_prefix(1);
    if (length == 0)
        return lead;
    if (length == 1 || length >= kSmallestOfLength.size() || length - 1 > text.size())
        return kReplacementCharacter;

    char32_t codePoint = lead & (0x7F >> length);
    for (const char character : text.substr(0, length - 1)) {
        const auto byte = static_cast<std::uint8_t>(character);
        // Only the lead byte is gone by now, so the next call starts at the byte after it.
        if (std::countl_one(byte) != 1)
            return kReplacementCharacter;
        codePoint = codePoint << kPayloadBits | (byte & ((1 << kPayloadBits) - 1));
    }
    text.remove_prefix(length - 1);
    return codePoint >= kSmallestOfLength[length] && codePoint <= kLargest ? codePoint : kReplacementCharacter;
}

std::string_view takeLine(std::string_view& text) {
    std::string_view line = text.substr(0, text.find('\n'));
    // The last line may have no break to remove, hence the limit.
    text.remove_prefix(std::min(line.size() + 1, text.size()));
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

int countLines(std::string_view text) {
    return static_cast<int>(std::ranges::count(text, '\n')) + (text.ends_with('\n') ? 0 : 1);
}

} // namespace engine
