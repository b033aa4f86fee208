// What widgets do with the drawables that they show besides their background.
#pragma once

#include "app/ui/drawable/DrawableState.h"
#include "engine/core/Geometry.h"

class Drawable;
class View;

// Takes the slot's drawable off the view and shows `drawable`, which may be null, in its place.
void replaceDrawable(View& view, Drawable*& slot, Drawable* drawable, int zOrder);
void placeDrawable(Drawable& drawable, const engine::Rect& box);
// These two accept an empty slot.
engine::Size naturalSizeOf(const Drawable* drawable);
void showState(Drawable* drawable, DrawableState state);
