// The look that a view, its drawables and its colours have at the moment.
#pragma once

#include <array>
#include <cstddef>

enum class DrawableState { Normal, Pressed, Disabled, Selected };

inline constexpr std::array kDrawableStates{DrawableState::Normal, DrawableState::Pressed, DrawableState::Disabled,
                                            DrawableState::Selected};

/// One value for each state.
template <class T>
struct PerState {
    std::array<T, kDrawableStates.size()> values{};

    T& operator[](DrawableState state) { return values[static_cast<std::size_t>(state)]; }
    const T& operator[](DrawableState state) const { return values[static_cast<std::size_t>(state)]; }
};
