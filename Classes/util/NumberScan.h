// Reads the number that a text starts with, as scanf's "%d" and "%f" do, but fast and whatever the locale.
#pragma once

#include <optional>
#include <string_view>

/// Blanks, an optional sign, then digits up to the first other byte. A number too large for an int is clamped.
std::optional<int> scanInt(std::string_view text);

/// The same for a decimal number with an optional fraction and exponent.
std::optional<float> scanFloat(std::string_view text);
