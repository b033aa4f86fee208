/*
 * Turns marked-up text into lines of coloured blocks and fits those lines to a width.
 * parseMarkup() splits at line breaks and then at colour marks; wrap() feeds each line to a
 * Wrapper, which gathers tokens into words and places each word on the current line or a new one.
 * Widths come only from the caller's Measure, so this code knows nothing of fonts.
 * breakBetweenSentences() and strandsAWord() work on such lines too, the one cutting them and the
 * other judging where they were cut.
 */
#include "app/ui/widget/TextLayout.h"

#include "app/ui/drawable/DrawableFactory.h"
#include "util/StringUtil.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace TextLayout {
namespace {

constexpr std::string_view kColorMark = "||";

bool isSingleByte(char byte) {
    return static_cast<unsigned char>(byte) < 0x80;
}

bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

std::string_view takeFront(std::string_view& text, std::size_t length) {
    const std::string_view front = text.substr(0, length);
    text.remove_prefix(length);
    return front;
}

// Takes the first byte and the UTF-8 continuation bytes after it, so a character is never split.
// The text must not be empty, or takeFront() would remove more than there is.
std::string_view takeCharacter(std::string_view& text) {
    std::size_t length = 1;
    while (length < text.size() && isContinuation(text[length]))
        ++length;
    return takeFront(text, length);
}

// A run of single-byte characters up to and including a space, or one multi-byte character.
std::string_view takeToken(std::string_view& text) {
    if (!isSingleByte(text.front()))
        return takeCharacter(text);
    // "Go on" gives "Go " and then "on": the space stays with the word before it, and its width
    // counts there.
    std::size_t length = 1;
    while (length < text.size() && text[length - 1] != ' ' && isSingleByte(text[length]))
        ++length;
    return takeFront(text, length);
}

// A word wider than a line, such as a path, breaks after its separators before it breaks between letters.
constexpr std::string_view kSeparators = "/\\-_.";

std::string_view takeSegment(std::string_view& text) {
    // The search starts at 1 so that a leading separator does not become a segment by itself:
    // "/usr/bin" gives "/usr/" and then "bin".
    const std::size_t separator = text.find_first_of(kSeparators, 1);
    return takeFront(text, separator == std::string_view::npos ? text.size() : separator + 1);
}

TextLine parseLine(const std::string& markup) {
    std::vector<std::string> pieces;
    StringUtil::split2(markup, kColorMark, pieces);
    if (pieces.size() == 1)
        return {{std::move(pieces.front())}};
    if (pieces.size() % 2 != 0)
        return {{markup}};

    TextLine line;
    // Colours and texts alternate: "ff0000", "Warning ", "ffffff", "now" become two blocks.
    for (std::size_t i = 0; i < pieces.size(); i += 2)
        line.push_back({std::move(pieces[i + 1]), parseColor(pieces[i])});
    return line;
}

// Lays words greedily into lines.
class Wrapper {
public:
    Wrapper(float width, const Measure& measure) : m_width(width), m_measure(measure) {}

    // Words end after a space or around a multi-byte character, and run on across colours. A name in brackets and
    // what follows it, such as "[Minor Stamina Potion]x1", are one word.
    void addLine(const TextLine& line) {
        // The count of open brackets starts afresh with each line, so a bracket left open cannot
        // hold the next line together.
        startLine();
        int brackets = 0;
        for (const TextBlock& block : line) {
            for (std::string_view rest = block.text; !rest.empty();) {
                const std::string_view token = takeToken(rest);
                const bool alone = !isSingleByte(token.front());
                // Ends the word before a multi-byte character, so that a break can fall in front
                // of it as well as behind.
                if (alone && brackets == 0)
                    addWord();
                m_word.push_back({token, block.color, m_measure(token)});
                // Stopping at 0 keeps a stray "]" from cancelling a "[" that comes later.
                for (const char c : token)
                    brackets = std::max(0, brackets + (c == '[' ? 1 : 0) - (c == ']' ? 1 : 0));
                if (brackets == 0 && (alone || token.back() == ' '))
                    addWord();
            }
        }
        // The last word often has no space after it, and an unclosed bracket holds back all that
        // follows it; both are placed here.
        addWord();
        if (m_lines.back().empty())
            m_lines.back().emplace_back();
    }

    std::vector<TextLine> takeLines() { return std::move(m_lines); }

private:
    // The text points into the blocks of the line passed to addLine(), which empties m_word before
    // it returns.
    struct Piece {
        std::string_view text;
        engine::Color3B color;
        float width;
    };

    void startLine() {
        m_lines.emplace_back();
        m_lineWidth = 0;
    }

    // A word that fits on a line goes whole onto this line or the next; a longer one breaks at its spaces first.
    void addWord() {
        float width = 0;
        for (const Piece& piece : m_word)
            width += piece.width;
        if (width <= m_width) {
            // With a width of 100 and 70 already used, a word of 40 starts a new line, while one
            // of 30 still fits.
            if (m_lineWidth + width > m_width && !m_lines.back().empty())
                startLine();
            for (const Piece& piece : m_word)
                append(piece.text, piece.width, piece.color);
        } else {
            for (const Piece& piece : m_word)
                addPiece(piece);
        }
        m_word.clear();
    }

    // Tries the whole token, then its segments, then single characters. At a width of 10 with
    // every letter 1 wide, "textures/background.png" first places "textures/"; "background." is 11
    // wide and goes letter by letter, which gives "textures/b", "ackground." and "png".
    void addPiece(const Piece& piece) {
        if (piece.width <= m_width)
            return addToken(piece.text, piece.width, piece.color);
        for (std::string_view token = piece.text; !token.empty();) {
            std::string_view segment = takeSegment(token);
            if (const float width = m_measure(segment); width <= m_width) {
                addToken(segment, width, piece.color);
                continue;
            }
            while (!segment.empty()) {
                const std::string_view character = takeCharacter(segment);
                addToken(character, m_measure(character), piece.color);
            }
        }
    }

    void addToken(std::string_view token, float width, engine::Color3B color) {
        // A character wider than the whole line still goes onto an empty one. Without the check
        // for emptiness it would leave a blank line above itself.
        if (m_lineWidth + width > m_width && !m_lines.back().empty())
            startLine();
        append(token, width, color);
    }

    void append(std::string_view token, float width, engine::Color3B color) {
        TextLine& line = m_lines.back();
        // Neighbours of one colour share a block, so a line has no more blocks than its colour
        // changes need.
        if (line.empty() || line.back().color != color)
            line.push_back({{}, color});
        line.back().text += token;
        m_lineWidth += width;
    }

    float m_width;
    // Held by reference, so the function must outlive the Wrapper; in wrap() it is the caller's
    // argument.
    const Measure& m_measure;
    std::vector<TextLine> m_lines;
    std::vector<Piece> m_word;
    float m_lineWidth = 0;
};

} // namespace

std::vector<TextLine> parseMarkup(std::string_view markup) {
    std::vector<std::string> pieces;
    StringUtil::split2(markup, kLineBreakMark, pieces);
    std::vector<TextLine> lines;
    lines.reserve(pieces.size());
    for (const std::string& piece : pieces)
        lines.push_back(parseLine(piece));
    return lines;
}

std::vector<TextLine> wrap(std::vector<TextLine> lines, float width, const Measure& measure) {
    if (width <= 0)
        return lines;
    Wrapper wrapper(width, measure);
    for (const TextLine& line : lines)
        wrapper.addLine(line);
    return wrapper.takeLines();
}

engine::Color3B parseColor(std::string_view hex) {
    return engine::Color3B::fromRgb(DrawableFactory::parseColorARGB(hex));
}

std::vector<TextLine> breakBetweenSentences(const std::vector<TextLine>& lines) {
    std::vector<TextLine> broken;
    for (const TextLine& line : lines) {
        broken.emplace_back();
        // The new line waits for a piece to put on it, so "Go. " yields just "Go." and no empty
        // line. The flag outlives a block, so the next sentence may begin in another colour.
        bool cut = false; // the next piece begins a line
        const auto add = [&](std::string_view text, engine::Color3B color) {
            if (std::exchange(cut, false)) {
                broken.emplace_back();
            }
            broken.back().push_back({std::string(text), color});
        };
        for (const TextBlock& block : line) {
            std::string_view rest = block.text;
            std::size_t from = 0;
            for (std::size_t end = rest.find_first_of(".!?"); end != std::string_view::npos;
                 end = rest.find_first_of(".!?", from)) {
                if (end + 1 < rest.size() && rest[end + 1] == ' ') {
                    add(rest.substr(0, end + 1), block.color);
                    cut = true;
                    rest.remove_prefix(end + 2);
                    // Positions count from the start of the shortened rest, so the search begins
                    // again at 0.
                    from = 0;
                } else {
                    // A mark without a space behind it is stepped over: in "Version 1.5 is out.
                    // Tap." the only cut comes after "out.".
                    from = end + 1;
                }
            }
            if (!rest.empty()) {
                add(rest, block.color);
            }
        }
        if (broken.back().empty()) {
            broken.back() = line; // an empty line keeps its block
        }
    }
    return broken;
}

namespace {

// Joins the blocks without their colours, so a word that changes colour halfway counts as one.
std::string spelled(const TextLine& line) {
    std::string text;
    for (const TextBlock& block : line) {
        text += block.text;
    }
    return text;
}

// The words are views into the text, so the caller has to keep that string alive while using them.
// Runs of spaces yield no empty words.
std::vector<std::string_view> wordsOf(std::string_view text) {
    std::vector<std::string_view> words;
    for (std::size_t at = text.find_first_not_of(' '); at != std::string_view::npos;
         at = text.find_first_not_of(' ', at)) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

bool endsASentence(std::string_view word) {
    return !word.empty() && std::string_view(".!?").find(word.back()) != std::string_view::npos;
}

} // namespace

bool strandsAWord(const std::vector<TextLine>& lines) {
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string above = spelled(lines[i - 1]);
        const std::string below = spelled(lines[i]);
        const std::vector<std::string_view> before = wordsOf(above);
        const std::vector<std::string_view> after = wordsOf(below);
        // A break right after a finished sentence separates nothing, and a line without words has
        // none to strand.
        if (before.empty() || after.empty() || endsASentence(before.back())) {
            continue;
        }
        // The sentence's words on each side of the break.
        std::size_t ahead = 0;
        while (ahead < after.size() && !endsASentence(after[ahead])) {
            ++ahead;
        }
        // The number of words that the broken sentence has on the lower line, its closing word
        // included. For "Look in your" / "bag. Open it." ahead is 0 and tail is 1, so "bag." is
        // stranded.
        const std::size_t tail = ahead < after.size() ? ahead + 1 : after.size();
        // Counts back from the break to the previous sentence's end or the start of the line.
        // "Well done. Tap" gives 1, as "done." stops the count.
        std::size_t head = 0;
        while (head < before.size() && !endsASentence(before[before.size() - 1 - head])) {
            ++head;
        }
        // Only a sentence that ends on the next line is cut from its word: one that runs on is left as it wraps.
        if ((ahead < after.size() && tail == 1) || head == 1) {
            return true;
        }
    }
    return false;
}

} // namespace TextLayout
