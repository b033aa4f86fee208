/*
 * Turns text into one quad per known glyph and draws them in a single call. layOut runs when the
 * text changes or a font is set, and rebuilds the quads and the content size together, so draw
 * does no layout.
 */
#include "engine/text/BitmapLabel.h"

#include "engine/render/Renderer.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/Utf8.h"

#include <algorithm>
#include <utility>

namespace engine {

BitmapLabel::BitmapLabel(std::string text, std::string_view fontFile)
    : m_text(std::move(text)), m_font(BitmapFont::get(fontFile)) {
    setAnchorPoint(kAnchorCenter);
    layOut();
}

void BitmapLabel::setText(std::string text) {
    if (text == m_text)
        return;
    m_text = std::move(text);
    layOut();
}

void BitmapLabel::setFont(std::string_view fontFile) {
    m_font = BitmapFont::get(fontFile);
    layOut();
}

void BitmapLabel::draw(Renderer& renderer, const Transform& toWorld) {
    if (m_font)
        renderer.drawQuads(getMaterial(m_font->getTexture()), m_quads, toWorld, getTint());
}

void BitmapLabel::layOut() {
    if (!m_font)
        return;
    m_quads.clear();
    Size size(0, m_font->getLineHeight() * static_cast<float>(countLines(m_text)));
    // y points up, so lines are placed from the top down; an empty line still moves lineTop.
    float lineTop = size.height;
    for (std::string_view rest = m_text; !rest.empty(); lineTop -= m_font->getLineHeight()) {
        float pen = 0;
        for (std::string_view line = takeLine(rest); !line.empty();) {
            const BitmapFont::Glyph* glyph = m_font->findGlyph(takeCodePoint(line));
            if (!glyph)
                continue;
            // With lineTop 40, a glyph 20 high and 5 down spans y from 15 to 35.
            const Rect box({pen + glyph->offset.x, lineTop - glyph->offset.y - glyph->texels.height},
                           glyph->texels.size());
            m_quads.push_back(m_font->getTexture()->makeQuad(box, glyph->texels));
            pen += glyph->advance;
            // A glyph may reach past its advance, so its box counts as well as the pen.
            size.width = std::max({size.width, pen, box.maxX()});
        }
    }
    setContentSize(size);
}

} // namespace engine
