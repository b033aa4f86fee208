/*
 * Holds converted texels in memory until the first bind() uploads them and lets them go, so
 * creating a texture makes no GL call. bind() also applies a changed filter and, after a lost
 * context, has the content refilled before it uploads again. replaceRegion() goes through bind()
 * for the same reason.
 */
#include "engine/render/Texture.h"

#include "engine/render/Image.h"

#include <GLES2/gl2.h>

#include <cstring>
#include <utility>

namespace engine {
namespace {

struct GlLayout {
    GLenum channels;
    GLenum type;
    int bytesPerTexel;
};

GlLayout layoutOf(PixelFormat format) {
    switch (format) {
    case PixelFormat::Rgb565: return {GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2};
    case PixelFormat::Rgba4444: return {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 2};
    case PixelFormat::Rgba8888: break;
    }
    return {GL_RGBA, GL_UNSIGNED_BYTE, 4};
}

// Drops alpha and the low bits: (255, 128, 8) becomes 0xF800 | 0x0400 | 0x0001 = 0xFC01.
std::uint16_t toRgb565(const std::uint8_t* rgba) {
    return (rgba[0] & 0xF8) << 8 | (rgba[1] & 0xFC) << 3 | rgba[2] >> 3;
}

// Keeps the top four bits of each channel: (255, 128, 64, 32) becomes 0xF842.
std::uint16_t toRgba4444(const std::uint8_t* rgba) {
    return (rgba[0] & 0xF0) << 8 | (rgba[1] & 0xF0) << 4 | (rgba[2] & 0xF0) | rgba[3] >> 4;
}

template <auto pack>
std::vector<std::uint8_t> packTo16Bits(const Image& image) {
    const auto source = image.getBytes();
    std::vector<std::uint8_t> packed(source.size() / 2);
    std::uint8_t* out = packed.data();
    for (const std::uint8_t* in = source.data(), *end = in + source.size(); in != end; in += Image::kChannels) {
        const std::uint16_t texel = pack(in);
        // GL reads these texels as shorts in the machine's own byte order, which copying the whole
        // value keeps.
        std::memcpy(out, &texel, sizeof texel);
        out += sizeof texel;
    }
    return packed;
}

std::vector<std::uint8_t> toTexels(Image image, PixelFormat format) {
    switch (format) {
    case PixelFormat::Rgb565: return packTo16Bits<toRgb565>(image);
    case PixelFormat::Rgba4444: return packTo16Bits<toRgba4444>(image);
    case PixelFormat::Rgba8888: break;
    }
    return image.takeBytes();
}

} // namespace

// The size is read from the image before it is moved away. Members are initialised in the order of
// their declaration, so m_width and m_height have to stay declared before m_waitingTexels.
Texture::Texture(Image image, PixelFormat format, Refill refill)
    : m_width(image.getWidth()), m_height(image.getHeight()), m_format(format),
      m_waitingTexels(toTexels(std::move(image), format)), m_refill(std::move(refill)) {}

std::size_t Texture::getByteCount() const {
    // The cast comes first so that the whole product is computed as size_t rather than int.
    return static_cast<std::size_t>(m_width) * m_height * layoutOf(m_format).bytesPerTexel;
}

// Only notes the change; the next bind() passes it to GL, so no context is needed here.
void Texture::setSmooth(bool smooth) {
    m_smooth = smooth;
    m_samplingStale = true;
}

// Texel rows count from the top, so the first two corners, the lower ones, take the larger v.
// Texels (0, 0, 32, 16) of a 64x64 texture give them 0.25 and the upper ones 0.
Quad Texture::makeQuad(const Rect& box, const Rect& texels, Color4B color) const {
    const Rect area = Transform::scaling(1 / getSize().width, 1 / getSize().height).apply(texels);
    Quad quad = engine::makeQuad(box, color);
    quad[0].texCoord = {area.minX(), area.maxY()};
    quad[1].texCoord = {area.maxX(), area.maxY()};
    quad[2].texCoord = {area.minX(), area.minY()};
    quad[3].texCoord = {area.maxX(), area.minY()};
    return quad;
}

void Texture::bind() {
    if (m_glTexture.isLost())
        refillAfterLoss();
    const bool isNew = !m_glTexture;
    if (isNew) {
        m_glTexture = GlObject(GlObject::Kind::Texture);
        // A new GL texture starts with a minifying filter that expects mipmaps, and without them
        // it would sample as black.
        m_samplingStale = true;
    }
    glBindTexture(GL_TEXTURE_2D, m_glTexture.name());

    if (isNew) {
        const GlLayout layout = layoutOf(m_format);
        const auto texels = std::exchange(m_waitingTexels, {});
        // Rows are packed without padding. Three 16-bit texels take 6 bytes, but GL's default
        // alignment of 4 would read 8 per row.
        glPixelStorei(GL_UNPACK_ALIGNMENT, layout.bytesPerTexel);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(layout.channels), m_width, m_height, 0, layout.channels,
                     layout.type, texels.data());
        // The only wrapping that sizes other than powers of two allow.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    if (std::exchange(m_samplingStale, false)) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, m_smooth ? GL_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, m_smooth ? GL_LINEAR : GL_NEAREST);
    }
}

void Texture::refillAfterLoss() {
    // Emptied so that bind() sees a new texture and uploads again.
    m_glTexture = {};
    std::optional<Image> image = m_refill ? m_refill() : std::nullopt;
    // An image of another size is refused, as the upload uses the old size. Without a fitting
    // image the texture is filled with zero bytes.
    if (image && image->getWidth() == m_width && image->getHeight() == m_height)
        m_waitingTexels = toTexels(std::move(*image), m_format);
    else
        m_waitingTexels.assign(getByteCount(), 0);
}

// The region has to lie within the texture, or GL rejects the call. The new texels go to GL only,
// so after a lost context the content is again what m_refill gives.
void Texture::replaceRegion(int x, int y, Image image) {
    const int width = image.getWidth();
    const int height = image.getHeight();
    const GlLayout layout = layoutOf(m_format);
    // Creates the texture and uploads its waiting texels first if need be; an existing one leaves
    // the alignment unset, hence the next line.
    bind();
    glPixelStorei(GL_UNPACK_ALIGNMENT, layout.bytesPerTexel);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, layout.channels, layout.type,
                    toTexels(std::move(image), m_format).data());
}

} // namespace engine
