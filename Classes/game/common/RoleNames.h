// What a player may call a role, at its creation or later.
#pragma once

#include <string_view>

inline constexpr int kMaxNameCharacters = 14;

bool isForbiddenName(std::string_view name);
