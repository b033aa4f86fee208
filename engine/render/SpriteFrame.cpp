/*
 * Maps points of the upright, untrimmed picture to texture coordinates. The constructors end in
 * the longest one, which works out where the stored pixels lie in the picture; getTexCoordAt()
 * starts from that box, and makeQuad() calls it for each corner.
 */
#include "engine/render/SpriteFrame.h"

#include <utility>

namespace engine {

SpriteFrame::SpriteFrame(const RefPtr<Texture>& texture) : SpriteFrame(texture, Rect({}, texture->getSize())) {}

SpriteFrame::SpriteFrame(RefPtr<Texture> texture, const Rect& rect, bool rotated)
    : SpriteFrame(std::move(texture), rect, rotated, {}, rect.size()) {}

// The trim counts from the top but the box from the bottom: a 60x50 rect cut 10 from the left and
// 20 from the top of a 100x80 picture lies at (10, 80 - 20 - 50) = (10, 10).
SpriteFrame::SpriteFrame(RefPtr<Texture> texture, const Rect& rect, bool rotated, Point trimmedOff, Size size)
    : m_texture(std::move(texture)), m_rect(rect), m_rotated(rotated), m_size(size),
      m_storedBox({trimmedOff.x, size.height - trimmedOff.y - rect.height}, rect.size()) {}

// Upright pixels need y flipped, turned ones need the axes swapped: in a turned 60x50 rect the
// picture's top-left corner (0, 50) lands on texel (50, 0) from the rect's corner. Points outside
// the stored box are not clamped.
Point SpriteFrame::getTexCoordAt(Point point) const {
    const Point stored = point - m_storedBox.origin();
    const Point texel =
        m_rect.origin() + (m_rotated ? Point(stored.y, stored.x) : Point(stored.x, m_rect.height - stored.y));
    const Size textureSize = m_texture->getSize();
    return {texel.x / textureSize.width, texel.y / textureSize.height};
}

// Both quads list their corners in the same order, so each corner of the box takes the coordinate
// of its counterpart in the region.
Quad SpriteFrame::makeQuad(const Rect& box, const Rect& region) const {
    Quad quad = engine::makeQuad(box);
    const Quad source = engine::makeQuad(region);
    for (std::size_t corner = 0; corner < quad.size(); ++corner)
        quad[corner].texCoord = getTexCoordAt(source[corner].position);
    return quad;
}

} // namespace engine
