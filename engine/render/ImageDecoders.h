// Decoders for the picture formats. Each checks the stated size before it decodes, and gives nothing for damaged data.
#pragma once

#include "engine/render/Image.h"

#include <cstdint>
#include <optional>
#include <span>

namespace engine {

std::optional<Image> decodePng(std::span<const std::uint8_t> data);
std::optional<Image> decodeJpeg(std::span<const std::uint8_t> data);
std::optional<Image> decodePvr(std::span<const std::uint8_t> data);

} // namespace engine
