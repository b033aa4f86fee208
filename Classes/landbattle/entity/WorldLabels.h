// How the names and captions of the world's props are written.
#pragma once

#include "engine/core/Color.h"

inline constexpr float kWorldFontSize = 24;
inline constexpr engine::Color3B kFriendlyNameColor{34, 184, 30};
