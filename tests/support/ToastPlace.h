#pragma once

// Where toasts land against the buttons beneath them: a toast swallows the tap meant for what it covers.

#include "engine/core/Geometry.h"

class View;

// The view's box on the screen, from its centre and size.
engine::Rect screenBoxOf(const View* view);

// A toast is on the screen and lies over the view.
bool aToastCovers(const View* view);
