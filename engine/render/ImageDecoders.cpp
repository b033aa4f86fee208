/*
 * Turns PNG, JPEG and PVR bytes into RGBA images. Each public decoder first walks the headers to
 * check the signature, a stated size within Image::kMaxSide and that the data reaches its end. PNG
 * and JPEG then go through decodeWith(), which runs SDL_image under one lock; PVR texels are
 * uncompressed and are converted straight from the data. A failure gives an empty optional, and
 * logging is left to the caller.
 */
#include "engine/render/ImageDecoders.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <mutex>
#include <string_view>

namespace engine {
namespace {

using Bytes = std::span<const std::uint8_t>;
using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

bool hasAt(Bytes data, std::size_t offset, std::string_view expected) {
    // The length is tested first, so callers may ask at an offset past the end and get false.
    return data.size() >= offset + expected.size() &&
           std::string_view(reinterpret_cast<const char*>(data.data()) + offset, expected.size()) == expected;
}

std::uint32_t bigEndian(Bytes field) {
    std::uint32_t value = 0;
    for (const std::uint8_t byte : field)
        value = value << 8 | byte;
    return value;
}

std::uint32_t littleEndian32(Bytes data, std::size_t offset) {
    // The top byte is widened first: shifted by 24 as an int, a value of 128 or more would reach
    // the sign bit.
    return data[offset] | data[offset + 1] << 8 | data[offset + 2] << 16 | std::uint32_t{data[offset + 3]} << 24;
}

bool isSaneSize(std::uint32_t width, std::uint32_t height) {
    return width > 0 && height > 0 && width <= Image::kMaxSide && height <= Image::kMaxSide;
}

std::optional<Image> decodeWith(SDL_Surface* (*loader)(SDL_RWops*), Bytes data) {
    // The loaders would otherwise initialise themselves on first use, from whichever threads come first.
    [[maybe_unused]] static const int initialised = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // The surfaces share the library's cache of pixel formats, which a picture-loading thread and the frame's thread
    // would otherwise meet in unguarded: one decode at a time.
    static std::mutex decoding;
    // Taken before the stream and the surface exist, so both are freed while it is still held.
    const std::lock_guard lock(decoding);
    if (data.size() > INT_MAX)
        return std::nullopt;
    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> stream(
        SDL_RWFromConstMem(data.data(), static_cast<int>(data.size())), SDL_RWclose);
    SurfacePtr surface(loader(stream.get()), SDL_FreeSurface);
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32)
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!surface)
        return std::nullopt;

    Image image(surface->w, surface->h);
    // Goes row by row, because a surface's pitch may be wider than its pixels while the image has
    // no gaps.
    SDL_ConvertPixels(surface->w, surface->h, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch,
                      SDL_PIXELFORMAT_RGBA32, image.getBytes().data(), surface->w * Image::kChannels);
    return image;
}

// The decoder fills in what a cut-off file lacks and reports success, so the end marker is looked for here.
bool isWholeJpegOfSaneSize(Bytes data) {
    constexpr std::uint8_t kMarker = 0xFF, kBaselineFrame = 0xC0, kProgressiveFrame = 0xC2;
    constexpr std::array<std::uint8_t, 2> kEndOfImage{kMarker, 0xD9};
    constexpr std::size_t kFrameHeaderSize = 9, kHeightOffset = 5, kWidthOffset = 7;

    if (!hasAt(data, 0, "\xFF\xD8"))
        return false;
    // Steps from segment to segment up to the frame header. The loop's bound leaves nine bytes to
    // read, enough for the fields used below.
    for (std::size_t at = 2; at + kFrameHeaderSize <= data.size() && data[at] == kMarker;) {
        const Bytes segment = data.subspan(at);
        const std::uint8_t kind = segment[1];
        if (kind >= kBaselineFrame && kind <= kProgressiveFrame) {
            // The end marker is searched for from the frame header on, so one inside a thumbnail
            // in an earlier segment does not count.
            return isSaneSize(bigEndian(segment.subspan(kWidthOffset, 2)),
                              bigEndian(segment.subspan(kHeightOffset, 2))) &&
                   std::search(segment.begin(), segment.end(), kEndOfImage.begin(), kEndOfImage.end()) != segment.end();
        }
        // A repeated 0xFF is padding and is skipped alone. Otherwise the length field counts
        // itself but not the two marker bytes: a length of 16 moves on by 18.
        at += kind == kMarker ? 1 : 2 + bigEndian(segment.subspan(2, 2));
    }
    return false;
}

// The decoder does not notice a short read, and would go on with stale bytes.
bool hasAllPngChunks(Bytes data) {
    constexpr std::size_t kSignatureSize = 8, kNameOffset = 4, kChunkOverhead = 12;
    for (std::uint64_t at = kSignatureSize; at + kChunkOverhead <= data.size();) {
        if (hasAt(data, at + kNameOffset, "IEND"))
            return true;
        // Length, name and checksum take 12 bytes around the data: the header chunk at 8, with 13
        // bytes of data, leads to 33. In 64 bits the sum cannot wrap on a false length.
        at += kChunkOverhead + std::uint64_t{bigEndian(data.subspan(at, 4))};
    }
    return false;
}

struct PvrLayout {
    // Four channel letters, then the bits of each.
    std::string_view descriptor;
    Uint32 sdlFormat;
};

using namespace std::string_view_literals;
// The escapes are octal, so \10 is eight bits. The sv suffix keeps the zero bytes, at which a view
// made from a plain literal would end.
constexpr std::array kPvrLayouts{
    PvrLayout{"rgba\10\10\10\10"sv, SDL_PIXELFORMAT_RGBA32},
    PvrLayout{"rgb\0\10\10\10\0"sv, SDL_PIXELFORMAT_RGB24},
    PvrLayout{"rgba\4\4\4\4"sv, SDL_PIXELFORMAT_RGBA4444},
    PvrLayout{"rgb\0\5\6\5\0"sv, SDL_PIXELFORMAT_RGB565},
};

} // namespace

std::optional<Image> decodePng(Bytes data) {
    constexpr std::size_t kFirstChunkName = 12, kWidthOffset = 16, kHeightOffset = 20, kSizeEnd = 24;
    // The length comes first because the fields read afterwards sit at fixed offsets, which also
    // requires the header chunk to be the first.
    if (data.size() < kSizeEnd || !hasAt(data, 0, "\x89PNG") || !hasAt(data, kFirstChunkName, "IHDR") ||
        !hasAllPngChunks(data) ||
        !isSaneSize(bigEndian(data.subspan(kWidthOffset, 4)), bigEndian(data.subspan(kHeightOffset, 4))))
        return std::nullopt;
    return decodeWith(IMG_LoadPNG_RW, data);
}

std::optional<Image> decodeJpeg(Bytes data) {
    return isWholeJpegOfSaneSize(data) ? decodeWith(IMG_LoadJPG_RW, data) : std::nullopt;
}

std::optional<Image> decodePvr(Bytes data) {
    constexpr std::size_t kLayoutOffset = 8, kHeightOffset = 24, kWidthOffset = 28, kMetadataSizeOffset = 48;
    constexpr std::size_t kHeaderSize = 52;
    if (data.size() < kHeaderSize || !hasAt(data, 0, "PVR\3"))
        return std::nullopt;

    const auto layout = std::ranges::find_if(
        kPvrLayouts, [&](const PvrLayout& known) { return hasAt(data, kLayoutOffset, known.descriptor); });
    const std::uint32_t width = littleEndian32(data, kWidthOffset);
    const std::uint32_t height = littleEndian32(data, kHeightOffset);
    if (layout == kPvrLayouts.end() || !isSaneSize(width, height))
        return std::nullopt;

    // Summed in 64 bits, so that a huge metadata size fails the comparison below instead of
    // wrapping past it. Bytes after the texels are ignored.
    const std::uint64_t start = std::uint64_t{kHeaderSize} + littleEndian32(data, kMetadataSizeOffset);
    const std::uint64_t pitch = std::uint64_t{width} * SDL_BYTESPERPIXEL(layout->sdlFormat);
    if (start + pitch * height > data.size())
        return std::nullopt;

    // Copied because metadata of odd length leaves the texels misaligned.
    const std::vector texels(data.data() + start, data.data() + start + pitch * height);
    Image image(static_cast<int>(width), static_cast<int>(height));
    if (SDL_ConvertPixels(image.getWidth(), image.getHeight(), layout->sdlFormat, texels.data(),
                          static_cast<int>(pitch), SDL_PIXELFORMAT_RGBA32, image.getBytes().data(),
                          image.getWidth() * Image::kChannels) != 0)
        return std::nullopt;
    return image;
}

} // namespace engine
