/*
 * Turns offsets between points into directions and angles, places a node relative to the window,
 * and offers clamped sums and interpolation. Directions are chosen from absolute values and get
 * their signs back through withSignOf, so one set of thresholds serves all four quadrants.
 */
#include "util/MathUtil.h"

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

using engine::Point;

namespace {

constexpr float kAxisCosine = 0.923879f; // cos 22.5°
constexpr float kDiagonal = 0.70710677f;
constexpr float kWalkDiagonal = 0.707106f;
constexpr float kFlatSlope = 0.173648f; // sin 10°
constexpr float kCloseEnough = 5;
constexpr float kFullTurn = 360;

float withSignOf(float magnitude, float source) {
    return source < 0 && magnitude != 0 ? -magnitude : magnitude;
}

// How much of a step goes along each axis, for distances that are not negative.
Point walkShares(float dx, float dy) {
    // From here on dx is at least 5, so the division below cannot be by zero. (100, 10) has slope
    // 0.1 and goes straight along x; (100, 20) goes diagonally. A steep offset such as (10, 300)
    // also starts diagonally, and turns vertical once dx is under 5.
    if (dx < kCloseEnough) {
        return {0, dy < kCloseEnough ? 0.0f : 1.0f};
    }
    if (dy < kCloseEnough || dy / dx < kFlatSlope) {
        return {1, 0};
    }
    return {kWalkDiagonal, kWalkDiagonal};
}

float stepToward(float offset, float share, float reach) {
    // An axis whose step would overshoot stands still, which prevents trembling about the target.
    // With share 1 and reach 10, an offset of -8 gives 0 and one of -12 gives -1.
    return share * reach > std::abs(offset) ? 0 : withSignOf(share, offset);
}

float degreesOf(float x, float y) {
    if (y == 0) {
        return x < 0 ? kFullTurn / 2 : 0;
    }
    // atan2 gives negative angles below the x axis; -90 becomes 270.
    const float degrees = engine::toDegrees(std::atan2(y, x));
    return degrees < 0 ? degrees + kFullTurn : degrees;
}

} // namespace

// Snaps to one of eight directions and expects a vector of length 1, as the threshold is a cosine.
// (0.95, 0.31) gives (1, 0), and (0.8, -0.6) gives (0.7071, -0.7071).
void MathUtil::calcDir(float x, float y, float& outX, float& outY) {
    Point snapped(kDiagonal, kDiagonal);
    if (x == 0 && y == 0) {
        snapped = {};
    } else if (std::max(std::abs(x), std::abs(y)) >= kAxisCosine) {
        snapped = std::abs(x) > std::abs(y) ? Point(1, 0) : Point(0, 1);
    }
    outX = withSignOf(snapped.x, x);
    outY = withSignOf(snapped.y, y);
}

// Speed times the frame's time is the reach of this step. False means that neither axis has a step
// left, and `dir` is then zero.
bool MathUtil::computeDirection(Point from, Point to, Point& dir, Point speed) {
    const Point offset = to - from;
    const Point shares = walkShares(std::abs(offset.x), std::abs(offset.y));
    const Point reach = speed * engine::Director::instance().getDeltaTime();
    dir = {stepToward(offset.x, shares.x, reach.x), stepToward(offset.y, shares.y, reach.y)};
    return dir != Point();
}

MathUtil::PosType MathUtil::getPosType(const engine::Node* node) {
    if (!node->getParent()) {
        return kDetached;
    }
    // A node's position is in its parent's coordinates, so the parent converts it. Only that point
    // counts, not the node's width.
    const float x = node->getParent()->convertToWorldSpace(node->getPosition()).x;
    if (x < 0) {
        return kLeftOfScreen;
    }
    return x > engine::Director::instance().getWindowSize().width ? kRightOfScreen : kOnScreen;
}

float MathUtil::computeAngle(Point from, Point to) {
    return degreesOf(to.x - from.x, to.y - from.y);
}

// The y difference is reversed, so angles run the other way: from (0, 0) to (0, 10) this gives
// 270, where computeAngle gives 90.
float MathUtil::computeRotate(Point from, Point to) {
    return degreesOf(to.x - from.x, from.y - to.y);
}

int MathUtil::addClamped(int a, int b) {
    using Limits = std::numeric_limits<int>;
    // The sum is made in 64 bits, where two ints cannot overflow: 2147483647 + 1 stays at
    // 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{a} + b, Limits::min(), Limits::max()));
}

bool MathUtil::isNumber(std::string_view text) {
    // A sign, a point or a space makes it false. The length is not limited, so true does not mean
    // that the number fits an int.
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

float MathUtil::lerp(float a, float b, float t) {
    // `t` is held to 0 to 1, and from 1 on `b` is returned itself, free of rounding.
    return t >= 1 ? b : a + std::max(t, 0.0f) * (b - a);
}

engine::Color3B MathUtil::lerp(engine::Color3B a, engine::Color3B b, float t) {
    // The cast drops the fraction: halfway from 0 to 255 is 127.
    const auto channel = [t](float from, float to) { return static_cast<std::uint8_t>(lerp(from, to, t)); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

Point MathUtil::lerp(Point a, Point b, float t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}
