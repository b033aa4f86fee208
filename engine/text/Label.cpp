/*
 * Lays text out as textured quads at the resolution of the screen. Changes to text or look set
 * m_meshScale to 0, which marks the mesh as stale. draw() then gets a scale from
 * chooseRasterScale(), lets buildMesh() refill m_mesh if that scale or the GL context has changed,
 * and maps the mesh from pixels back to points. appendGlyphs() runs once for each layer and takes
 * its glyphs from the shared cache.
 */
#include "engine/text/Label.h"

#include "engine/render/Renderer.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/Utf8.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

constexpr float kMaxFontSize = 4096;
// Larger text is rasterised at this size and magnified.
constexpr float kMaxRasterSize = 192;
constexpr float kMaxStrokePixels = 32;
constexpr float kMaxBlurPixels = 16;
constexpr float kScaleTolerance = 1e-3f;

// Also turns what is not a number into 0.
float limited(float value, float most) {
    return value > 0 ? std::min(value, most) : 0;
}

int toSubpixels(float pixels) {
    return static_cast<int>(std::lround(pixels * GlyphStyle::kSubpixels));
}

Point rounded(Point point) {
    return {std::round(point.x), std::round(point.y)};
}

bool isNear(float a, float b) {
    return std::abs(a - b) < kScaleTolerance;
}

// Where texels map one to one onto pixels, puts them exactly on the pixels.
Transform snapped(const Transform& meshToWorld) {
    const auto& [a, b, c, d, tx, ty] = meshToWorld;
    // draw() has divided by m_meshScale, so an upright label whose mesh suits its screen scale
    // arrives with a and d near 1. A turned or mirrored one keeps its fractions.
    const bool isUpright = isNear(a, 1) && isNear(d, 1) && isNear(b, 0) && isNear(c, 0);
    return isUpright ? Transform::translation(rounded({tx, ty})) : meshToWorld;
}

} // namespace

Label::Label(std::string text, std::string_view fontFile, float fontSize)
    : m_text(std::move(text)), m_font(Font::get(fontFile)), m_fontSize(limited(fontSize, kMaxFontSize)) {
    setAnchorPoint(kAnchorCenter);
    measure();
}

float Label::measureWidth(std::string_view text, std::string_view fontFile, float fontSize) {
    Font* font = Font::get(fontFile);
    return font ? font->measure(text) * limited(fontSize, kMaxFontSize) : 0;
}

void Label::setText(std::string text) {
    if (text == m_text)
        return;
    m_text = std::move(text);
    m_meshScale = 0;
    measure();
}

void Label::setTextColor(Color4B color) {
    m_textColor = color;
    // The colour is stored in the quads, so a new one needs a new mesh.
    m_meshScale = 0;
}

void Label::setStroke(std::optional<Stroke> stroke) {
    m_stroke = stroke;
    m_meshScale = 0;
}

void Label::setShadow(std::optional<Shadow> shadow) {
    m_shadow = shadow;
    m_meshScale = 0;
}

void Label::measure() {
    const float width = m_font ? m_font->measure(m_text) * m_fontSize : 0;
    // appendGlyphs() rounds its line step up in the same way, so that the lines fill exactly this
    // height. Without a font a line is one font size high.
    const float lineHeight = std::ceil((m_font ? m_font->getLineHeight() : 1) * m_fontSize);
    setContentSize({width, lineHeight * static_cast<float>(countLines(m_text))});
}

void Label::draw(Renderer& renderer, const Transform& toWorld) {
    const float screenScale = std::max(Point(toWorld.a, toWorld.b).length(), Point(toWorld.c, toWorld.d).length());
    // Written as a negated comparison so that a scale that is not a number also returns here. A
    // font size of 0 does too, which keeps chooseRasterScale() from dividing by it.
    if (!m_font || m_text.empty() || !(screenScale * m_fontSize >= 1))
        return;
    const bool contextLost = m_meshContext != GlObject::getContext();
    // Called on each draw that gets this far, even when the mesh is stale anyway, because it also
    // records the screen scale for the next one.
    if (const float scale = chooseRasterScale(screenScale);
        m_meshScale == 0 || contextLost || !isNear(scale, m_meshScale))
        buildMesh(scale);

    const Transform meshToWorld = snapped(toWorld * Transform::translation({0, getContentSize().height}) *
                                          Transform::scaling(1 / m_meshScale, 1 / m_meshScale));
    for (const Run& run : m_mesh)
        renderer.drawQuads(getMaterial(run.page.get()), run.quads, meshToWorld, getTint());
}

// A label that is being zoomed keeps the glyphs that it has, and gets sharp ones once its scale has settled.
float Label::chooseRasterScale(float screenScale) {
    const bool settled = std::exchange(m_lastScreenScale, screenScale) == screenScale;
    if (!settled && m_meshScale > 0)
        return m_meshScale;
    // Settled means that two draws in a row had the same scale. A new label first drawn at 0.5 is
    // built at 1, then at 0.5 if the next draw repeats it. At font size 24 the limit is 192 / 24 =
    // 8.
    return std::min(settled ? screenScale : std::max(screenScale, 1.0f), kMaxRasterSize / m_fontSize);
}

void Label::buildMesh(float scale) {
    m_mesh.clear();
    m_meshScale = scale;
    m_meshContext = GlObject::getContext();
    const int size = toSubpixels(m_fontSize * scale);
    const int stroke = m_stroke ? toSubpixels(limited(m_stroke->size * scale, kMaxStrokePixels)) : 0;
    // Layers are appended back to front: shadow, stroke, letters. The shadow is grown by the
    // stroke as well.
    if (m_shadow) {
        const int blur = static_cast<int>(std::lround(limited(m_shadow->blur * scale, kMaxBlurPixels)));
        appendGlyphs({size, stroke, blur}, rounded(m_shadow->offset * scale), m_shadow->color);
    }
    // Tested after rounding to subpixels, so a stroke thinner than an eighth of a pixel adds no
    // layer.
    if (stroke > 0)
        appendGlyphs({size, stroke}, {}, m_stroke->color);
    appendGlyphs({size}, {}, m_textColor);
}

void Label::appendGlyphs(const GlyphStyle& style, Point pixelOffset, Color4B color) {
    const float pixelsPerEm = m_fontSize * m_meshScale;
    const float lineStep = std::ceil(m_font->getLineHeight() * m_fontSize) * m_meshScale;
    float baseline = -m_font->getAscent() * pixelsPerEm;
    for (std::string_view rest = m_text; !rest.empty(); baseline -= lineStep) {
        float pen = 0;
        for (std::string_view line = takeLine(rest); !line.empty();) {
            const Font::Glyph& character = m_font->getGlyph(takeCodePoint(line));
            // A pen at 10.3 pixels rounds to 41 subpixels: 10 whole pixels and a shift of 1. The
            // pen itself stays unrounded, so errors do not add up along the line.
            const int wholePixels = toSubpixels(pen) / GlyphStyle::kSubpixels;
            const int shift = toSubpixels(pen) % GlyphStyle::kSubpixels;
            pen += character.advance * pixelsPerEm;

            const GlyphCache::Glyph glyph = GlyphCache::instance().get({m_font, character.index, style, shift});
            if (!glyph.page)
                continue;
            // Only the last run is compared, which keeps the quads in layer order. The run holds
            // its page, so the quads stay valid if the cache starts afresh partway through the
            // text.
            if (m_mesh.empty() || m_mesh.back().page != glyph.page)
                m_mesh.push_back({glyph.page});
            const Point origin = pixelOffset + Point(static_cast<float>(wholePixels), std::round(baseline));
            m_mesh.back().quads.push_back(glyph.page->makeQuad(glyph.box.translated(origin), glyph.texels, color));
        }
    }
}

} // namespace engine
