#pragma once

// How well a text stands out from what lies behind it on the screen, as the ratio of relative luminances that
// readability guidelines use: 1 for no contrast, 21 for black on white. Small text wants 4.5 or more.

#include "engine/core/Color.h"

#include <string>
#include <vector>

class HeadlessGame;
class View;

inline constexpr double kSmallTextContrast = 4.5;
// Below this no text is read with ease, whatever its size.
inline constexpr double kLeastTextContrast = 3;

double contrastRatio(engine::Color3B a, engine::Color3B b);

// The lowest ratio between `text` and the pixels where the view's text lies, drawn for one frame with all that the
// view draws hidden but for its background.
// The pixels that stand out least are taken, but for the `spared` share of them (the odd sparkle or border).
double contrastBehind(HeadlessGame& game, View* view, engine::Color3B text, double spared = 0.02);
// The same for a label in the colour that it shows.
double contrastBehind(HeadlessGame& game, View* label);

// One line for each text of a window, dialog or toast on the screen, a picture of words among them, that stands out
// less than `least` from the pixels drawn behind it, whatever gave it its colour: a layout, the code, a colour mark or
// a state. A stroke around the letters stands in for what lies behind them.
std::vector<std::string> findFaintTexts(HeadlessGame& game, double least = kLeastTextContrast);
// The same for the names and labels over the heads of the land, on the screen as the frame is.
std::vector<std::string> findFaintNames(HeadlessGame& game, double least = kLeastTextContrast);
