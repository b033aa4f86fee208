// A picture to draw with. Its pixels wait in main memory, and go to the GL driver when it is first drawn. When the
// GL context is lost they are asked of the refill, if there is one; without one it comes back transparent, for its
// owner to fill again.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/render/GlObject.h"
#include "engine/render/Vertex.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace engine {

class Image;

enum class PixelFormat { Rgba8888 = 0, Rgb565 = 2, Rgba4444 = 6 };

class Texture : public Object {
public:
    // Gives the same picture again, or nothing when it can no more.
    using Refill = std::function<std::optional<Image>()>;

    explicit Texture(Image image, PixelFormat format = PixelFormat::Rgba8888, Refill refill = nullptr);

    // One texel is one point.
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    Size getSize() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    PixelFormat getFormat() const { return m_format; }
    std::size_t getByteCount() const;

    // Linear sampling, as at first, or the nearest texel.
    void setSmooth(bool smooth);

    // A quad that fills `box` with `texels`, which count from the picture's top-left corner.
    Quad makeQuad(const Rect& box, const Rect& texels, Color4B color = kNoTint) const;

    // These need the GL context.

    // Binds it to the active texture unit.
    void bind();
    // Overwrites the texels from (x, y) to the right and down.
    void replaceRegion(int x, int y, Image image);
    // 0 until it has been bound.
    unsigned getGlName() const { return m_glTexture.name(); }

private:
    void refillAfterLoss();

    int m_width;
    int m_height;
    PixelFormat m_format;
    bool m_smooth = true;
    bool m_samplingStale = true;
    std::vector<std::uint8_t> m_waitingTexels;
    Refill m_refill;
    GlObject m_glTexture;
};

} // namespace engine
