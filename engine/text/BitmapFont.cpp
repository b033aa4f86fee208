/*
 * Reads the text form of a picture font line by line into a table of glyphs. open feeds the lines
 * to readLine, which tells the metrics, the page and the glyphs apart by the first word, and one
 * bad line discards the whole font. The page must come before the glyphs, whose boxes are checked
 * against its size. A missing file reads as empty text, which leaves the line height at 0 and so
 * gives null.
 */
#include "engine/text/BitmapFont.h"

#include "engine/io/FileSystem.h"
#include "engine/io/Path.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/text/FontCache.h"
#include "engine/text/Utf8.h"

#include <charconv>
#include <optional>
#include <string>

namespace engine {
namespace {

// The value of ` name=value` or ` name="value"`; empty when the line has none.
std::string_view findField(std::string_view line, std::string_view name) {
    // The space and the equals sign make the name match whole, so that "x" does not find
    // "xoffset".
    const std::string prefix = ' ' + std::string(name) + '=';
    const std::size_t at = line.find(prefix);
    if (at == std::string_view::npos)
        return {};
    std::string_view value = line.substr(at + prefix.size());
    const bool quoted = value.starts_with('"');
    value.remove_prefix(quoted ? 1 : 0);
    // A quoted value may hold spaces; a plain one ends at the next space or with the line.
    return value.substr(0, value.find(quoted ? '"' : ' '));
}

std::optional<int> findInteger(std::string_view line, std::string_view name) {
    const std::string_view text = findField(line, name);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the field: "12px" and an empty field both give nothing.
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

bool readLength(std::string_view line, std::string_view name, float& length) {
    const std::optional<int> value = findInteger(line, name);
    // Written even on failure, so the result must be checked before the length is used.
    length = static_cast<float>(value.value_or(0));
    return value && *value >= -Image::kMaxSide && *value <= Image::kMaxSide;
}

} // namespace

const BitmapFont* BitmapFont::get(std::string_view file) {
    return findOrOpenFont(file, open);
}

const BitmapFont::Glyph* BitmapFont::findGlyph(char32_t codePoint) const {
    const auto found = m_glyphs.find(codePoint);
    return found == m_glyphs.end() ? nullptr : &found->second;
}

std::unique_ptr<BitmapFont> BitmapFont::open(std::string_view file) {
    auto font = std::make_unique<BitmapFont>();
    const std::string text = FileSystem::instance().read(file).value_or("");
    for (std::string_view rest = text; !rest.empty();) {
        if (!font->readLine(takeLine(rest), file))
            return nullptr;
    }
    // Having glyphs also means having a texture, since readLine refuses a glyph before the page.
    return font->m_lineHeight > 0 && !font->m_glyphs.empty() ? std::move(font) : nullptr;
}

bool BitmapFont::readLine(std::string_view line, std::string_view file) {
    if (line.starts_with("common "))
        return readLength(line, "lineHeight", m_lineHeight);
    // The trailing space keeps a "chars" line from being taken for a glyph.
    if (line.starts_with("char "))
        return m_texture && readGlyph(line);
    if (line.starts_with("page ")) {
        const bool isFirst = !m_texture;
        m_texture = TextureCache::instance().load(besideFile(file, findField(line, "file")));
        // A second page fails the font, because all glyphs share one texture.
        return isFirst && m_texture;
    }
    return true;
}

bool BitmapFont::readGlyph(std::string_view line) {
    Glyph glyph;
    Rect& texels = glyph.texels;
    const std::optional<int> id = findInteger(line, "id");
    if (!id || !readLength(line, "x", texels.x) || !readLength(line, "y", texels.y) ||
        !readLength(line, "width", texels.width) || !readLength(line, "height", texels.height) ||
        !readLength(line, "xoffset", glyph.offset.x) || !readLength(line, "yoffset", glyph.offset.y) ||
        !readLength(line, "xadvance", glyph.advance))
        return false;

    // A repeated id replaces the earlier glyph. One that fails the check below is dropped with its
    // font.
    m_glyphs.insert_or_assign(static_cast<char32_t>(*id), glyph);
    const Rect picture({}, m_texture->getSize());
    return picture.contains(texels.origin()) && picture.contains({texels.maxX(), texels.maxY()});
}

} // namespace engine
