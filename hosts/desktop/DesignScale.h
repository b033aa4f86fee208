// The size that the game is designed for, and how much larger a window shows it.
#pragma once

#include "engine/core/Geometry.h"

#include <algorithm>

namespace desktop {

inline constexpr engine::Size kDesignSize{960, 640};

constexpr float designScale(engine::Size window) {
    return std::min(window.width / kDesignSize.width, window.height / kDesignSize.height);
}

} // namespace desktop
