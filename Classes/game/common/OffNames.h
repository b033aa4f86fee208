// Finds room off the names over heads for something shown over the land for a moment, such as a gain's burst.
#pragma once

#include "engine/core/Geometry.h"

#include <optional>

class View;

// The shortest move, in window pixels, that takes `area` off every name shown over a head while keeping it within the
// window: upwards or downwards, and sideways too when `across`. None when it is clear already or when there is no
// such place, or when the land is hidden behind a shaded window or a dialog.
std::optional<engine::Point> moveOffNames(const engine::Rect& area, bool across);

// Whether `area` lies on a name shown over a head, while the land is in sight.
bool meetsNames(const engine::Rect& area);

// Moves a view by `by` window pixels at once, pinned by its lower left corner so that its layout keeps it there.
void pinMovedBy(View& view, engine::Point by);
