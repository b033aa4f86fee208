// Colours as bytes, and the pair of factors with which a picture is blended onto what lies below.
#pragma once

#include <cstdint>

namespace engine {

inline constexpr std::uint8_t kOpaque = 255;
inline constexpr std::uint8_t kTransparent = 0;

struct Color3B {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    // Reads 0xRRGGBB: 0xFF8000 gives 255, 128, 0. The casts keep the low 8 bits, so bits above the
    // red byte are ignored.
    static constexpr Color3B fromRgb(std::uint32_t rgb) {
        return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                static_cast<std::uint8_t>(rgb)};
    }
    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = kOpaque;

    static constexpr Color4B from(Color3B color, std::uint8_t alpha = kOpaque) {
        return {color.r, color.g, color.b, alpha};
    }
    // The top byte is alpha: 0x80FF0000 is red with alpha 128.
    static constexpr Color4B fromArgb(std::uint32_t argb) {
        return from(Color3B::fromRgb(argb), static_cast<std::uint8_t>(argb >> 24));
    }
    constexpr Color3B rgb() const { return {r, g, b}; }
    constexpr bool operator==(const Color4B&) const = default;
};

inline constexpr Color3B kWhite{255, 255, 255};
inline constexpr Color3B kBlack{0, 0, 0};
inline constexpr Color3B kGray{166, 166, 166};
inline constexpr Color3B kRed{255, 0, 0};
inline constexpr Color3B kGreen{0, 255, 0};
inline constexpr Color3B kBlue{0, 0, 255};
inline constexpr Color3B kYellow{255, 255, 0};

// The values are OpenGL's, which is also how particle files name them.
enum class BlendFactor : std::uint16_t {
    Zero = 0,
    One = 1,
    // The names below count on from here up to 0x307, so their order must not change.
    SrcColor = 0x300,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstAlpha,
    OneMinusDstAlpha,
    DstColor,
    OneMinusDstColor,
};

// With the usual adding blend, the result is the picture times source plus the ground times
// destination.
struct BlendFunc {
    BlendFactor source = BlendFactor::SrcAlpha;
    BlendFactor destination = BlendFactor::OneMinusSrcAlpha;

    constexpr bool operator==(const BlendFunc&) const = default;
};

// At alpha 0.25, a quarter of the picture is added to three quarters of the ground.
inline constexpr BlendFunc kBlendNormal{};
// The ground is kept in full, so colours can only get brighter.
inline constexpr BlendFunc kBlendAdditive{BlendFactor::SrcAlpha, BlendFactor::One};
// At full alpha the ground's own term vanishes and the product of both colours remains.
inline constexpr BlendFunc kBlendMultiply{BlendFactor::DstColor, BlendFactor::OneMinusSrcAlpha};
inline constexpr BlendFunc kBlendReplace{BlendFactor::One, BlendFactor::Zero};
// The picture is scaled by the alpha already in the target, and the old colour is dropped.
inline constexpr BlendFunc kBlendMasked{BlendFactor::DstAlpha, BlendFactor::Zero};

} // namespace engine
