#pragma once

// How well a text stands out from what lies behind it on the screen, as the ratio of relative luminances that
// readability guidelines use: 1 for no contrast, 21 for black on white. Small text wants 4.5 or more.

#include "engine/core/Color.h"

class HeadlessGame;
class View;

inline constexpr double kSmallTextContrast = 4.5;

double contrastRatio(engine::Color3B a, engine::Color3B b);

// The lowest ratio between `text` and the pixels where the view's text lies, drawn for one frame with all that the
// view draws hidden but for its background.
// The pixels that stand out least are taken, but for the `spared` share of them (the odd sparkle or border).
double contrastBehind(HeadlessGame& game, View* view, engine::Color3B text, double spared = 0.02);
// The same for a label in the colour that it shows.
double contrastBehind(HeadlessGame& game, View* label);
