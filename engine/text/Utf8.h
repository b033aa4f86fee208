// Takes UTF-8 text apart into lines and code points.
#pragma once

#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Removes the first character from `text`, which must not be empty. A byte that begins no valid sequence gives
// the replacement character.
char32_t takeCodePoint(std::string_view& text);

// Removes the first line from `text`, with its line break, and returns it without.
std::string_view takeLine(std::string_view& text);

// At least one; a line break at the very end adds none.
int countLines(std::string_view text);

} // namespace engine
