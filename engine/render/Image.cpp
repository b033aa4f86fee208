/*
 * Loads pictures from files, saves them as PNG and gives access to single pixels. load() picks a
 * decoder by extension from one table, and for a masked colour file also decodes the mask beside
 * it and copies that into the alpha channel. Pictures are kept in one layout, four bytes a pixel
 * with no gaps between rows, which offsetOf() and the loops over the bytes rely on.
 */
#include "engine/render/Image.h"

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Path.h"
#include "engine/render/ImageDecoders.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

#include <fmt/format.h>
#include <unistd.h>

namespace engine {
namespace {

constexpr std::size_t kAlphaChannel = 3;
constexpr std::string_view kMaskedColorExtension = ".jrgb";
constexpr std::string_view kMaskExtension = ".mska";

struct Format {
    std::string_view extension;
    std::optional<Image> (*decode)(std::span<const std::uint8_t>);
};

constexpr std::array kFormats{
    Format{".png", decodePng},   Format{".qmimg", decodePng},        Format{".jpg", decodeJpeg},
    Format{".jpeg", decodeJpeg}, Format{".qmjpg", decodeJpeg},       Format{kMaskedColorExtension, decodeJpeg},
    Format{".pvr", decodePvr},   Format{kMaskExtension, decodeJpeg},
};

std::optional<Image> decodeFile(const std::string& path) {
    // An unknown extension, a failed read and a failed decode all end as an empty optional, so the
    // one log line below serves all three.
    const auto format = std::ranges::find(kFormats, extensionOf(path), &Format::extension);
    const auto bytes = format != kFormats.end() ? FileSystem::instance().read(path) : std::nullopt;
    auto image =
        bytes ? format->decode({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()}) : std::nullopt;
    if (!image)
        logError("picture {} is unreadable, damaged or too large", path);
    return image;
}

bool applyMask(Image& image, const std::string& maskPath) {
    const auto mask = decodeFile(maskPath);
    if (!mask)
        return false;
    if (mask->getWidth() != image.getWidth() || mask->getHeight() != image.getHeight()) {
        logError("mask {} is not the size of its picture", maskPath);
        return false;
    }
    const auto pixels = image.getBytes();
    const auto opacities = mask->getBytes();
    // Both buffers hold four bytes a pixel, so one index serves both; only the mask's first
    // channel counts. For two pixels, mask bytes 0 and 4 go to picture bytes 3 and 7.
    for (std::size_t at = 0; at < pixels.size(); at += Image::kChannels)
        pixels[at + kAlphaChannel] = opacities[at];
    return true;
}

} // namespace

Image::Image(int width, int height, Color4B fill)
    : m_width(width), m_height(height), m_bytes(static_cast<std::size_t>(width) * height * kChannels) {
    static_assert(sizeof fill == kChannels);
    // The vector already starts zeroed, so transparent black needs no loop.
    if (fill == Color4B{0, 0, 0, 0})
        return;
    for (std::size_t at = 0; at < m_bytes.size(); at += kChannels)
        std::memcpy(&m_bytes[at], &fill, kChannels);
}

std::optional<Image> Image::load(const std::string& fullPath) {
    auto image = decodeFile(fullPath);
    // A masked picture whose mask is unreadable or of another size is refused as a whole rather
    // than returned without its transparency.
    if (image && fullPath.ends_with(kMaskedColorExtension) &&
        !applyMask(*image, withExtension(fullPath, kMaskExtension)))
        return std::nullopt;
    return image;
}

bool Image::savePng(const std::string& fullPath) const {
    // The surface only borrows the pixels, and saving does not write to them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(m_bytes.data()), m_width,
                                                              m_height, 0, m_width * kChannels, SDL_PIXELFORMAT_RGBA32);
    // Written whole beside its place, under a name of this process's own, then moved there: a reader never meets
    // half a picture, and two processes that save the same picture do not write into one file.
    const std::string staged = fmt::format("{}.{}.new", fullPath, ::getpid());
    const bool encoded = surface && IMG_SavePNG(surface, staged.c_str()) == 0;
    const bool saved = encoded && std::rename(staged.c_str(), fullPath.c_str()) == 0;
    if (!saved) {
        // The reason is taken before remove(), which may change errno.
        logError("cannot save {}: {}", fullPath, encoded ? std::strerror(errno) : SDL_GetError());
        std::remove(staged.c_str());
    }
    SDL_FreeSurface(surface);
    return saved;
}

std::vector<std::uint8_t> Image::takeBytes() {
    m_width = m_height = 0;
    return std::exchange(m_bytes, {});
}

Color4B Image::getPixel(int x, int y) const {
    const std::uint8_t* pixel = &m_bytes[offsetOf(x, y)];
    return {pixel[0], pixel[1], pixel[2], pixel[kAlphaChannel]};
}

void Image::setPixel(int x, int y, Color4B color) {
    std::memcpy(&m_bytes[offsetOf(x, y)], &color, kChannels);
}

void Image::flipVertically() {
    std::uint8_t* bytes = m_bytes.data();
    // Half the rows are enough, as each swap settles two: at height 5, rows 0 and 1 trade with 4
    // and 3, and row 2 stays.
    for (int y = 0; y < m_height / 2; ++y)
        std::swap_ranges(bytes + offsetOf(0, y), bytes + offsetOf(0, y + 1), bytes + offsetOf(0, m_height - 1 - y));
}

std::size_t Image::offsetOf(int x, int y) const {
    // In a picture 10 wide, pixel (3, 2) is number 23 and starts at byte 92. Both coordinates must
    // lie inside the picture.
    return (static_cast<std::size_t>(y) * m_width + x) * kChannels;
}

} // namespace engine
