// A TrueType font file: its measures, which scale linearly with the size, and the shapes of its glyphs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;

namespace engine {

// How a glyph is to be rasterised.
struct GlyphStyle {
    // Lengths are whole numbers of these parts of a pixel, so that near sizes share their glyphs.
    static constexpr int kSubpixels = 4;

    int size = 0;
    int stroke = 0;     // How far the shape is grown.
    int blurPixels = 0; // In whole pixels.

    bool operator==(const GlyphStyle&) const = default;
};

struct GlyphBitmap {
    int left = 0; // From the pen.
    int top = 0;  // Up from the baseline.
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage; // Top row first.
};

// Measures are for a font size of 1. There is no kerning, so that the widths of words add up to that of their line.
class Font {
public:
    struct Glyph {
        unsigned index = 0;
        float advance = 0;
    };

    // Fonts last as long as the process. Null, logged the first time, for a missing or damaged file.
    static Font* get(std::string_view file);

    float getAscent() const;
    float getLineHeight() const;
    // The font's own sign for a missing character when it has no better.
    const Glyph& getGlyph(char32_t codePoint);
    // Of the widest line.
    float measure(std::string_view text);

    // `shift` moves the glyph to the right by that many subpixels. Empty for a blank or damaged glyph.
    GlyphBitmap rasterise(unsigned glyphIndex, const GlyphStyle& style, int shift);

private:
    struct FaceCloser {
        void operator()(FT_FaceRec_* face) const;
    };

    static std::unique_ptr<Font> open(std::string_view file);
    float toEms(long fontUnits) const;

    std::string m_fileBytes; // The face reads from them.
    std::unique_ptr<FT_FaceRec_, FaceCloser> m_face;
    std::unordered_map<char32_t, Glyph> m_glyphs;
    int m_rasterSize = 0;
};

} // namespace engine
