// Small things that views and drawables do with their pictures.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"

#include <string_view>

namespace engine {
class Label;
class Node;
class ProgressTimer;
class Sprite;
} // namespace engine

/// Scales a node so that its content covers `size`.
void stretchTo(engine::Node& node, engine::Size size);

/// Each adds a new child at the display scale, anchored at its centre.
engine::RefPtr<engine::Sprite> addPicture(engine::Node& parent, std::string_view path, int z = 0);
engine::RefPtr<engine::Sprite> addHiddenPicture(engine::Node& parent, std::string_view path, int z);
engine::RefPtr<engine::ProgressTimer> addHiddenRadialMask(engine::Node& parent, std::string_view path, int z);
/// An outlined label for a number over a picture; `fontSize` is in design pixels.
engine::RefPtr<engine::Label> addHiddenCounter(engine::Node& parent, float fontSize, int z);
