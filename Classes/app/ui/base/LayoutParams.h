// How a view asks its parent to size and place it.
#pragma once

/// Distances from the four edges of a box, in points.
struct Insets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

enum class Gravity {
    LeftBottom = 100,
    LeftCenter,
    LeftTop,
    CenterBottom,
    Center,
    CenterTop,
    RightBottom,
    RightCenter,
    RightTop,
};

struct LayoutParams {
    static constexpr float kWrapContent = -1.0f;
    static constexpr float kMatchParent = -2.0f;

    /// Points, or one of the two constants above.
    float width = kWrapContent;
    float height = kWrapContent;
    Insets margin{};
    Gravity gravity = Gravity::LeftBottom;
    int weight = 0;
};
