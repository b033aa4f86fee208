// Reads the frame drawn last as a player would, and names what they would trip over: a text cut by its panel's clip or
// by the edge of the screen, two texts drawn into each other, and a figure or effect that leaves its panel over a text.
#pragma once

#include "engine/core/Geometry.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}

// One line for each fault, naming the texts concerned, in drawing order.
std::vector<std::string> findScreenFaults(engine::Node& scene, engine::Size screen);
