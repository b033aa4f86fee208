// One picture inside a texture. It may be stored turned, and with its transparent margins trimmed off.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"

namespace engine {

// The frame's own space is the upright, untrimmed picture, from its bottom-left corner.
class SpriteFrame : public Object {
public:
    // The whole texture, which must not be null.
    explicit SpriteFrame(const RefPtr<Texture>& texture);
    SpriteFrame(RefPtr<Texture> texture, const Rect& rect, bool rotated = false);
    // `trimmedOff` is what was cut from the left and from the top of a picture of `size`.
    SpriteFrame(RefPtr<Texture> texture, const Rect& rect, bool rotated, Point trimmedOff, Size size);

    Texture* getTexture() const { return m_texture.get(); }
    // Its corner in the texture, counted from the top left, and the stored pixels' size when upright.
    const Rect& getRect() const { return m_rect; }
    // Stored turned a quarter clockwise.
    bool isRotated() const { return m_rotated; }
    // Untrimmed.
    Size getSize() const { return m_size; }
    // Where the stored pixels lie in the frame's own space.
    const Rect& getStoredBox() const { return m_storedBox; }

    Point getTexCoordAt(Point point) const;
    // A quad that fills `box` with `region` of the frame's own space.
    Quad makeQuad(const Rect& box, const Rect& region) const;

private:
    RefPtr<Texture> m_texture;
    Rect m_rect;
    bool m_rotated;
    Size m_size;
    Rect m_storedBox;
};

} // namespace engine
