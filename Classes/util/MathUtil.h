// Directions, angles and blends in the engine's plane, where y points up.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

#include <string_view>

namespace engine {
class Node;
}

class MathUtil {
public:
    enum PosType { kDetached = 0, kOnScreen = 1, kLeftOfScreen = 2, kRightOfScreen = 3 };

    // Snaps a unit direction to the nearest of eight; (0, 0) stays.
    static void calcDir(float x, float y, float& outX, float& outY);
    // The one of eight directions in which to walk. An axis on which the next frame's step at `speed` would pass the
    // target is left out. False when there is no way left to go.
    static bool computeDirection(engine::Point from, engine::Point to, engine::Point& dir, engine::Point speed);

    static PosType getPosType(const engine::Node* node);

    // Degrees from the positive x axis, 0 to 360: counter-clockwise, and clockwise as nodes rotate.
    static float computeAngle(engine::Point from, engine::Point to);
    static float computeRotate(engine::Point from, engine::Point to);

    // One or more decimal digits and nothing else.
    static bool isNumber(std::string_view text);

    // a + b, or the nearest int when the sum lies outside: for amounts from the server, which may be anything.
    static int addClamped(int a, int b);

    // `t` is held to [0, 1].
    static float lerp(float a, float b, float t);
    static engine::Color3B lerp(engine::Color3B a, engine::Color3B b, float t);
    static engine::Point lerp(engine::Point a, engine::Point b, float t);
};
