// A decoded picture in main memory: RGBA bytes with straight alpha, top row first.
#pragma once

#include "engine/core/Color.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Image {
public:
    static constexpr int kChannels = 4;
    // A longer side is refused before anything is allocated for it.
    static constexpr int kMaxSide = 8192;

    Image() = default;
    Image(int width, int height, Color4B fill = {0, 0, 0, 0});

    // Decodes the file by its extension (docs/formats.md); a failure is logged. Any thread may call this.
    static std::optional<Image> load(const std::string& fullPath);
    bool savePng(const std::string& fullPath) const;

    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    std::span<std::uint8_t> getBytes() { return m_bytes; }
    std::span<const std::uint8_t> getBytes() const { return m_bytes; }
    // Hands the pixels over and leaves the image empty.
    std::vector<std::uint8_t> takeBytes();

    // `y` counts down from the top row.
    Color4B getPixel(int x, int y) const;
    void setPixel(int x, int y, Color4B color);
    void flipVertically();

private:
    std::size_t offsetOf(int x, int y) const;

    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_bytes;
};

} // namespace engine
