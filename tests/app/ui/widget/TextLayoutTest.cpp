/*
 * Checks the text layout without a window: markup is parsed into lines of coloured blocks, which
 * are then wrapped to a width or cut between sentences. The result is spelled out as one string,
 * so that breaks, colours and block borders are compared together. A separate check asks whether
 * given line breaks leave a word of a sentence alone.
 */
#include "app/ui/widget/TextLayout.h"
#include "util/StringUtil.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

namespace {

// Lines end with "/"; a block is in brackets, after its colour unless that is white.
std::string spell(const std::vector<TextLine>& lines) {
    std::string result;
    for (const TextLine& line : lines) {
        for (const auto& [text, color] : line) {
            if (color != engine::kWhite)
                result += fmt::format("{:02x}{:02x}{:02x}", color.r, color.g, color.b);
            result += '[' + text + ']';
        }
        result += '/';
    }
    return result;
}

// A width of 0 means no wrapping. Trailing spaces count: "one two " needs 8, so at 7 the line
// breaks after "one ". A word too long for a line is cut where the room ends, as in "a bc",
// "defg", "hi". Colour marks are read only if the text starts with one; otherwise the bars stay as
// text. A colour ends at {br}, two breaks in a row act as one, and a trailing one leaves an empty
// line. Even a width of 0.5 takes one character a line, so wrapping always gets ahead.
TEST(TextLayoutTest, MarkupIsReadAndWrapped) {
    const struct {
        const char* markup;
        float width; // characters
        const char* lines;
    } cases[] = {
        {"", 5, "[]/"},
        {"||00ff00||OK", 0, "00ff00[OK]/"},
        {"a||00ff00||OK", 0, "[a||00ff00||OK]/"},
        {"||ff0000||x{br}{br}y{br}", 0, "ff0000[x]/[y]/[]/"},
        {"one two three", 0, "[one two three]/"},
        {"one two three", 8, "[one two ]/[three]/"},
        {"one two three", 7, "[one ]/[two ]/[three]/"},
        {"||ff0000||aa bb ||0000ff||cc dd", 9, "ff0000[aa bb ]0000ff[cc ]/0000ff[dd]/"},
        {"||ff0000||aaaa||0000ff||bb", 4, "ff0000[aaaa]/0000ff[bb]/"},
        {"a bcdefghi", 4, "[a bc]/[defg]/[hi]/"},
        {"kept as /tmp/world.sqlite-wal, and", 12, "[kept as ]/[/tmp/world.]/[sqlite-wal, ]/[and]/"},
        {"at /abcdefghijk/l", 8, "[at /abcd]/[efghijk/]/[l]/"},
        {"ab日本語cd", 3, "[ab日]/[本語]/[cd]/"},
        {"ab", 0.5f, "[a]/[b]/"},
        // A name in brackets keeps to one line with what follows it, in any colour, while it fits on one.
        {"a [bb cc]x1 d", 11, "[a ]/[[bb cc]x1 d]/"},
        {"||ffffff||x ||00ff00||[ab cd]||ffffff||x1", 9, "[x ]/00ff00[[ab cd]][x1]/"},
        {"[ab cd ef]x1", 6, "[[ab ]/[cd ]/[ef]x1]/"},
        {"[ab 日本]x1 c", 10, "[[ab 日本]x1 ]/[c]/"},
    };
    // Every character counts as 1, Japanese ones included, so the widths in the table can be
    // checked by counting.
    const auto measure = [](std::string_view text) { return static_cast<float>(StringUtil::getSizeByUTF8(text)); };
    for (const auto& sample : cases)
        EXPECT_EQ(spell(TextLayout::wrap(TextLayout::parseMarkup(sample.markup), sample.width, measure)), sample.lines);
}

// A full stop inside "3.5" does not end a sentence, and the three dots of "wall..." end it once.
// The space after a sentence is dropped, and breaks already in the text are kept.
TEST(TextLayoutTest, SentencesAreCutApartInAnyColour) {
    const struct {
        const char* markup;
        const char* lines;
    } cases[] = {
        {"One. Two! Three? Four", "[One.]/[Two!]/[Three?]/[Four]/"},
        {"A 3.5 m wall... Climb it.", "[A 3.5 m wall...]/[Climb it.]/"},
        {"Done.", "[Done.]/"},
        {"||ff0000||Hot. ||ffffff||Go on. Now{br}x. y", "ff0000[Hot.]/[Go on.]/[Now]/[x.]/[y]/"},
        {"", "[]/"},
    };
    for (const auto& sample : cases)
        EXPECT_EQ(spell(TextLayout::breakBetweenSentences(TextLayout::parseMarkup(sample.markup))), sample.lines)
            << sample.markup;
}

// Either side of a break can strand a word: "bag." is the last of its sentence on the new line,
// "Tap" the first of its sentence on the old one. Two words together, as "and on", are enough
// company.
TEST(TextLayoutTest, ABreakThatLeavesAWordOfASentenceAloneIsFound) {
    const struct {
        std::vector<const char*> lines;
        bool strands;
    } cases[] = {
        {{"What you find on the road goes in your", "bag. Open it."}, true},
        {{"What you find on the road goes", "in your bag. Open it."}, false},
        {{"Something moves in the grass. Tap", "to strike!"}, true},
        {{"Something moves in the grass.", "Tap to strike!"}, false},
        {{"Walk", "along the path."}, true},
        {{"A path that runs on and on", "and on"}, false},
        {{"One line."}, false},
    };
    for (const auto& sample : cases) {
        std::vector<TextLine> lines;
        for (const char* line : sample.lines) {
            lines.push_back({TextBlock{line}});
        }
        EXPECT_EQ(TextLayout::strandsAWord(lines), sample.strands) << sample.lines.front();
    }
}

} // namespace
