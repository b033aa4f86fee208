#include "app/ui/widget/TextLayout.h"

#include "app/ui/drawable/DrawableFactory.h"
#include "util/StringUtil.h"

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
    std::size_t length = 1;
    while (length < text.size() && text[length - 1] != ' ' && isSingleByte(text[length]))
        ++length;
    return takeFront(text, length);
}

// A word wider than a line, such as a path, breaks after its separators before it breaks between letters.
constexpr std::string_view kSeparators = "/\\-_.";

std::string_view takeSegment(std::string_view& text) {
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
    for (std::size_t i = 0; i < pieces.size(); i += 2)
        line.push_back({std::move(pieces[i + 1]), parseColor(pieces[i])});
    return line;
}

// Lays tokens greedily into lines.
class Wrapper {
public:
    Wrapper(float width, const Measure& measure) : m_width(width), m_measure(measure) {}

    void addLine(const TextLine& line) {
        startLine();
        for (const TextBlock& block : line)
            addBlock(block);
        if (m_lines.back().empty())
            m_lines.back().emplace_back();
    }

    std::vector<TextLine> takeLines() { return std::move(m_lines); }

private:
    void startLine() {
        m_lines.emplace_back();
        m_lineWidth = 0;
    }

    void addBlock(const TextBlock& block) {
        for (std::string_view rest = block.text; !rest.empty();) {
            std::string_view token = takeToken(rest);
            if (const float width = m_measure(token); width <= m_width) {
                addToken(token, width, block.color);
                continue;
            }
            while (!token.empty()) {
                std::string_view segment = takeSegment(token);
                if (const float width = m_measure(segment); width <= m_width) {
                    addToken(segment, width, block.color);
                    continue;
                }
                while (!segment.empty()) {
                    const std::string_view character = takeCharacter(segment);
                    addToken(character, m_measure(character), block.color);
                }
            }
        }
    }

    void addToken(std::string_view token, float width, engine::Color3B color) {
        if (m_lineWidth + width > m_width && !m_lines.back().empty())
            startLine();
        TextLine& line = m_lines.back();
        if (line.empty() || line.back().color != color)
            line.push_back({{}, color});
        line.back().text += token;
        m_lineWidth += width;
    }

    float m_width;
    const Measure& m_measure;
    std::vector<TextLine> m_lines;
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

} // namespace TextLayout
