// Points, sizes, rectangles and affine transforms. The origin is at the bottom left and y points up.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

constexpr float toRadians(float degrees) {
    return degrees * (std::numbers::pi_v<float> / 180);
}
constexpr float toDegrees(float radians) {
    return radians * (180 / std::numbers::pi_v<float>);
}

struct Point {
    float x = 0;
    float y = 0;

    constexpr Point() = default;
    constexpr Point(float atX, float atY) : x(atX), y(atY) {}

    constexpr Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    constexpr Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
    constexpr Point operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Point operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Point& operator+=(Point other) { return *this = *this + other; }
    constexpr Point& operator-=(Point other) { return *this = *this - other; }
    constexpr Point& operator*=(float factor) { return *this = *this * factor; }
    constexpr bool operator==(const Point&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    float distanceTo(Point other) const { return (other - *this).length(); }
    // Of length 1, or zero for the zero vector.
    Point normalized() const;
};

constexpr Point lerp(Point from, Point to, float t) {
    return from * (1 - t) + to * t;
}

inline constexpr Point kAnchorBottomLeft{0, 0};
inline constexpr Point kAnchorCenter{0.5f, 0.5f};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float ofWidth, float ofHeight) : width(ofWidth), height(ofHeight) {}

    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    constexpr Size operator/(float divisor) const { return {width / divisor, height / divisor}; }
    constexpr bool operator==(const Size&) const = default;

    constexpr bool isEmpty() const { return width <= 0 || height <= 0; }
    constexpr Point center() const { return {width / 2, height / 2}; }
};

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(float atX, float atY, float ofWidth, float ofHeight)
        : x(atX), y(atY), width(ofWidth), height(ofHeight) {}
    constexpr Rect(Point corner, Size extent) : Rect(corner.x, corner.y, extent.width, extent.height) {}

    constexpr bool operator==(const Rect&) const = default;

    constexpr Point origin() const { return {x, y}; }
    constexpr Size size() const { return {width, height}; }
    constexpr Point center() const { return {midX(), midY()}; }
    constexpr float minX() const { return x; }
    constexpr float midX() const { return x + width / 2; }
    constexpr float maxX() const { return x + width; }
    constexpr float minY() const { return y; }
    constexpr float midY() const { return y + height / 2; }
    constexpr float maxY() const { return y + height; }
    constexpr bool isEmpty() const { return size().isEmpty(); }
    constexpr Rect translated(Point offset) const { return {origin() + offset, size()}; }

    // Both tests include the edges.
    constexpr bool contains(Point point) const {
        return point.x >= minX() && point.x <= maxX() && point.y >= minY() && point.y <= maxY();
    }
    constexpr bool intersects(const Rect& other) const {
        return minX() <= other.maxX() && other.minX() <= maxX() && minY() <= other.maxY() && other.minY() <= maxY();
    }
    // Whether the two have a common part wider and taller than `by`: with the default, any area, edges not counted.
    constexpr bool overlaps(const Rect& other, float by = 0) const {
        return std::min(maxX(), other.maxX()) - std::max(minX(), other.minX()) > by &&
               std::min(maxY(), other.maxY()) - std::max(minY(), other.minY()) > by;
    }

    // Empty when the two do not overlap.
    Rect intersection(const Rect& other) const;
    // The smallest rectangle that holds both; an empty one adds nothing.
    Rect united(const Rect& other) const;
};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty); the identity by default.
struct Transform {
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float tx = 0;
    float ty = 0;

    static constexpr Transform translation(Point offset) { return {1, 0, 0, 1, offset.x, offset.y}; }
    static constexpr Transform scaling(float x, float y) { return {x, 0, 0, y, 0, 0}; }

    constexpr Point apply(Point point) const {
        return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
    }
    // The upright rectangle around the mapped corners.
    Rect apply(const Rect& rect) const;

    // `inner` first, then this.
    constexpr Transform operator*(const Transform& inner) const {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    constexpr bool operator==(const Transform&) const = default;

    // A transform that flattens the plane has no inverse: every point then maps far outside any rectangle.
    Transform inverted() const;
};

} // namespace engine
