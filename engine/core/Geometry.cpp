/*
 * Computes overlaps, bounding rectangles and inverse transforms, with a defined result where a
 * vector has no length or a transform no inverse.
 */
#include "engine/core/Geometry.h"

#include <algorithm>

namespace engine {

Point Point::normalized() const {
    const float size = length();
    return size > 0 ? *this / size : Point();
}

Rect Rect::intersection(const Rect& other) const {
    const float left = std::max(minX(), other.minX());
    const float bottom = std::max(minY(), other.minY());
    const float right = std::min(maxX(), other.maxX());
    const float top = std::min(maxY(), other.maxY());
    // Spans from 0 to 2 and from 5 to 8 give 2 - 5 = -3, which becomes a width of 0.
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

Rect Rect::united(const Rect& other) const {
    // An empty rectangle must not stretch the result towards its position.
    if (other.isEmpty())
        return *this;
    if (isEmpty())
        return other;
    const float left = std::min(minX(), other.minX());
    const float bottom = std::min(minY(), other.minY());
    return {left, bottom, std::max(maxX(), other.maxX()) - left, std::max(maxY(), other.maxY()) - bottom};
}

Rect Transform::apply(const Rect& rect) const {
    // Under rotation any corner can become the outermost, so all four are needed.
    const Point p = apply(Point(rect.minX(), rect.minY()));
    const Point q = apply(Point(rect.maxX(), rect.minY()));
    const Point r = apply(Point(rect.minX(), rect.maxY()));
    const Point s = apply(Point(rect.maxX(), rect.maxY()));
    const auto [left, right] = std::minmax({p.x, q.x, r.x, s.x});
    const auto [bottom, top] = std::minmax({p.y, q.y, r.y, s.y});
    return {left, bottom, right - left, top - bottom};
}

Transform Transform::inverted() const {
    constexpr float kFarAway = -1e9f;
    const float det = a * d - b * c;
    // A flattened transform has no inverse; every point is sent to one far-off place instead of
    // dividing by zero.
    if (det == 0)
        return {0, 0, 0, 0, kFarAway, kFarAway};
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

} // namespace engine
