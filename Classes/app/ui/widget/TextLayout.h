// Coloured text as lines of blocks: reading the markup, and wrapping at a width.
#pragma once

#include "engine/core/Color.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct TextBlock {
    std::string text;
    engine::Color3B color = engine::kWhite;

    bool operator==(const TextBlock&) const = default;
};

using TextLine = std::vector<TextBlock>;

namespace TextLayout {

inline constexpr std::string_view kLineBreakMark = "{br}";

using Measure = std::function<float(std::string_view)>;

// "||ff0000||Warning ||ffffff||now{br}next line". A line that has text before its first mark is all white, and shows
// its marks.
std::vector<TextLine> parseMarkup(std::string_view markup);

// Breaks after spaces and around multi-byte characters, but not inside brackets, and inside a word only when it is
// wider than a line: then at its spaces, after a slash, a hyphen, a dot or an underscore where it has one, else between
// letters.
// A width of 0 or less leaves the lines as they are. No resulting line is without a block.
std::vector<TextLine> wrap(std::vector<TextLine> lines, float width, const Measure& measure);

// Each sentence of a line on a line of its own: the line is cut after a full stop, a "!" or a "?" that a space follows,
// and the space goes.
std::vector<TextLine> breakBetweenSentences(const std::vector<TextLine>& lines);

// Whether a break between two of the lines leaves one word of a sentence alone, at the end of a line ("... in your" /
// "bag. Open it.") or at its start ("... on. Tap" / "to strike!"), away from the rest of its sentence.
bool strandsAWord(const std::vector<TextLine>& lines);

// "RRGGBB"
engine::Color3B parseColor(std::string_view hex);

} // namespace TextLayout
