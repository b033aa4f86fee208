// The glyphs of a ".fnt" picture font (docs/formats.md).
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string_view>
#include <unordered_map>

namespace engine {

class BitmapFont {
public:
    struct Glyph {
        Rect texels;
        Point offset; // Right from the pen, and down from the top of the line.
        float advance = 0;
    };

    // Fonts last as long as the process. Null, logged the first time, for a missing or damaged file.
    static const BitmapFont* get(std::string_view file);

    Texture* getTexture() const { return m_texture.get(); }
    float getLineHeight() const { return m_lineHeight; }
    // Null when the font lacks it.
    const Glyph* findGlyph(char32_t codePoint) const;

private:
    static std::unique_ptr<BitmapFont> open(std::string_view file);
    bool readLine(std::string_view line, std::string_view file);
    bool readGlyph(std::string_view line);

    RefPtr<Texture> m_texture;
    float m_lineHeight = 0;
    std::unordered_map<char32_t, Glyph> m_glyphs;
};

} // namespace engine
