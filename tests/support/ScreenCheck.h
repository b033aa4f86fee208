// Reads the frame drawn last as a player would, and names what they would trip over: a text cut by its panel's clip,
// by the edge of the screen or by a view laid over part of it, a text that a later view of its own window buries, two
// texts drawn into each other, a figure or effect that leaves its panel over a text, and a view that the code binds
// to a tap but that is too small for a finger.
#pragma once

#include "engine/core/Geometry.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}

// The smallest side of what a finger taps, in points of the 960 x 640 design.
inline constexpr float kFingerPoints = 44;

// One line for each fault, naming the texts concerned, in drawing order.
std::vector<std::string> findScreenFaults(engine::Node& scene, engine::Size screen);

// A text of a view that a player reads: shown, not faded, not buried under something drawn later.
struct ShownText {
    std::string text;     // or the path of a picture of words
    engine::Node* label;  // an engine::Label, an engine::BitmapLabel, or the picture
    engine::Rect letters; // its lines less the room above and below them, as far as they are on the screen
    bool onWindow;        // in a window, a dialog or a toast, not in the scene's own views
};
std::vector<ShownText> findShownTexts(engine::Node& scene, engine::Size screen);
