/*
 * Opens scalable fonts through FreeType, measures text and renders single glyphs as coverage
 * bitmaps. Metrics and advances are in ems, so they hold for any size, and advances are cached per
 * code point. rasterise takes a glyph through an optional stroke, the rendering and an optional
 * blur; the stroke needs an outline and the blur needs pixels, so this order is fixed.
 */
#include "engine/text/Font.h"

#include "engine/io/FileSystem.h"
#include "engine/text/FontCache.h"
#include "engine/text/Utf8.h"

#include <ft2build.h>
#include FT_ADVANCES_H
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// FreeType counts in 64ths of a pixel.
constexpr int kUnitsPerSubpixel = 64 / GlyphStyle::kSubpixels;

FT_Library library() {
    static const FT_Library shared = [] {
        FT_Library opened = nullptr;
        FT_Init_FreeType(&opened);
        return opened;
    }();
    return shared;
}

// FreeType's steps replace the glyph through its handle, and leave it alone when they fail.
struct OwnedGlyph {
    FT_Glyph handle = nullptr;

    OwnedGlyph() = default;
    OwnedGlyph(const OwnedGlyph&) = delete;
    OwnedGlyph& operator=(const OwnedGlyph&) = delete;
    ~OwnedGlyph() { FT_Done_Glyph(handle); }
};

// Replaces the outline with its outer border, so the filled shape grows by the radius instead of
// becoming a hollow ring. Without a stroker the glyph stays as it is.
void grow(OwnedGlyph& glyph, int subpixels) {
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(library(), &stroker) != 0)
        return;
    FT_Stroker_Set(stroker, FT_Fixed{subpixels} * kUnitsPerSubpixel, FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);
    FT_Glyph_StrokeBorder(&glyph.handle, stroker, /*inside=*/false, /*destroy=*/true);
    FT_Stroker_Done(stroker);
}

GlyphBitmap copyWithMargin(const FT_BitmapGlyphRec& glyph, int margin) {
    const int width = static_cast<int>(glyph.bitmap.width);
    const int height = static_cast<int>(glyph.bitmap.rows);
    if (width == 0 || height == 0)
        return {};
    // left counts rightwards and top upwards, so the margin lowers one and raises the other. A 10
    // by 12 glyph with margin 2 becomes 14 by 16, and its first pixel lands at 2 * 14 + 2 = 30.
    GlyphBitmap bitmap{glyph.left - margin, glyph.top + margin, width + 2 * margin, height + 2 * margin};
    bitmap.coverage.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height);
    for (std::ptrdiff_t y = 0; y < height; ++y) {
        std::copy_n(glyph.bitmap.buffer + y * glyph.bitmap.pitch, width,
                    bitmap.coverage.begin() + (y + margin) * bitmap.width + margin);
    }
    return bitmap;
}

// A tent filter along the axis on which neighbours are `stride` apart. The blank margin keeps rows from mixing.
void blurAlong(std::vector<std::uint8_t>& coverage, std::ptrdiff_t stride, int radius) {
    // The sums read a copy, so values already blurred do not feed into later ones.
    const std::vector<std::uint8_t> source = coverage;
    for (std::ptrdiff_t at = 0; at < std::ssize(source); ++at) {
        int sum = 0;
        for (int step = -radius; step <= radius; ++step) {
            if (const std::ptrdiff_t from = at + step * stride; from >= 0 && from < std::ssize(source))
                sum += source[from] * (radius + 1 - std::abs(step));
        }
        // The weights add up to the divisor: for radius 2, 1 + 2 + 3 + 2 + 1 = 9, so full coverage
        // stays 255.
        coverage[at] = sum / ((radius + 1) * (radius + 1));
    }
}

} // namespace

void Font::FaceCloser::operator()(FT_FaceRec_* face) const {
    FT_Done_Face(face);
}

Font* Font::get(std::string_view file) {
    return findOrOpenFont(file, open);
}

std::unique_ptr<Font> Font::open(std::string_view file) {
    auto font = std::make_unique<Font>();
    // FreeType does not copy these bytes and reads them while the face is open, so they must stay
    // unchanged in the font.
    font->m_fileBytes = FileSystem::instance().read(file).value_or("");
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library(), reinterpret_cast<const FT_Byte*>(font->m_fileBytes.data()),
                           std::ssize(font->m_fileBytes), 0, &face) != 0)
        return nullptr;
    font->m_face.reset(face);
    // The face already belongs to the font here, so a rejected one is closed with it. toEms
    // divides by units_per_EM, which must not be 0.
    return FT_IS_SCALABLE(face) && face->units_per_EM > 0 ? std::move(font) : nullptr;
}

// Ascender 800, descender -200 and height 1200 leave a gap of 200; half of it makes 900 units, or
// 0.9 at 1000 units per em.
float Font::getAscent() const {
    // The gap between lines is shared out above and below.
    return toEms(m_face->ascender + (m_face->height - (m_face->ascender - m_face->descender)) / 2);
}

float Font::getLineHeight() const {
    return toEms(m_face->height);
}

const Font::Glyph& Font::getGlyph(char32_t codePoint) {
    const auto [entry, isNew] = m_glyphs.try_emplace(codePoint);
    Glyph& glyph = entry->second;
    if (isNew) {
        // Control characters are blanks.
        glyph.index = FT_Get_Char_Index(m_face.get(), std::max(codePoint, U' '));
        FT_Fixed advance = 0;
        // Unscaled, so the advance does not depend on the size that rasterise last set.
        FT_Get_Advance(m_face.get(), glyph.index, FT_LOAD_NO_SCALE, &advance);
        glyph.advance = toEms(advance);
    }
    return glyph;
}

// Gives the widest line in ems, summing advances without kerning.
float Font::measure(std::string_view text) {
    float widest = 0;
    while (!text.empty()) {
        float width = 0;
        for (std::string_view line = takeLine(text); !line.empty();)
            width += getGlyph(takeCodePoint(line)).advance;
        widest = std::max(widest, width);
    }
    return widest;
}

GlyphBitmap Font::rasterise(unsigned glyphIndex, const GlyphStyle& style, int shift) {
    // The face keeps its size between calls. With both resolutions 0, FreeType assumes 72 dpi, at
    // which a point is a pixel.
    if (std::exchange(m_rasterSize, style.size) != style.size)
        FT_Set_Char_Size(m_face.get(), 0, FT_F26Dot6{style.size} * kUnitsPerSubpixel, 0, 0);

    // Light hinting sharpens the horizontal strokes and leaves the widths alone.
    OwnedGlyph glyph;
    if (FT_Load_Glyph(m_face.get(), glyphIndex, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0 ||
        FT_Get_Glyph(m_face->glyph, &glyph.handle) != 0)
        return {};
    if (style.stroke > 0)
        grow(glyph, style.stroke);
    FT_Vector origin{FT_Pos{shift} * kUnitsPerSubpixel, 0};
    if (FT_Glyph_To_Bitmap(&glyph.handle, FT_RENDER_MODE_NORMAL, &origin, /*destroy=*/true) != 0)
        return {};

    // The handle now holds a bitmap glyph, which makes the cast valid. The margin equals the blur
    // radius, so the soft edge is not cut off.
    GlyphBitmap bitmap = copyWithMargin(*reinterpret_cast<FT_BitmapGlyph>(glyph.handle), style.blurPixels);
    if (style.blurPixels > 0) {
        blurAlong(bitmap.coverage, 1, style.blurPixels);
        blurAlong(bitmap.coverage, bitmap.width, style.blurPixels);
    }
    return bitmap;
}

float Font::toEms(long fontUnits) const {
    return static_cast<float>(fontUnits) / static_cast<float>(m_face->units_per_EM);
}

} // namespace engine
