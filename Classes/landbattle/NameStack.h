// Keeps the names over the heads of the land, and the numbers that rise from blows, readable. Names that would be
// drawn into each other are stacked, the lower one keeping its place over its head; a name under a part of the HUD
// moves aside, the shorter way, and names rise clear of the marks over heads that do not go with them. A floating
// number keeps clear of every name, head bar and other number, of the HUD's bands and controls and of the window's
// edges: the newest keeps its place and the older ones are pushed up over it, so a burst of blows rises as a column of
// numbers that each read whole. One that finds no room in its column or beside it is let go, rather than drawn over
// something.
#pragma once

#include "engine/core/Geometry.h"

#include <span>
#include <vector>

namespace NameStack {

// Once a frame, after the entities have moved, with the seconds since the last. Names are lifted only as far as they
// must and come down again once they are clear; a number lifted further than it needs comes down gently.
void arrange(float dt);
// How many names the last arrangement stacked.
int countArranged();
// For a number that has just been put into the land, before the next arrangement: the numbers are placed as
// arrange() places them, around the names and head bars where they stand.
void placeNumbers();
// The HUD's parts over the land that names and numbers keep clear of, and its controls that the numbers alone keep
// clear of, in window pixels, until it tells again; none once it goes. Where the bands `giveWay`, fading where a name
// lies behind them, a name keeps near its figure and is left under a band where no near place is clear; elsewhere it
// goes as far as it must.
void setHudBands(std::span<const engine::Rect> bands, std::span<const engine::Rect> controls, bool giveWay);
// What the HUD told last, bands and controls together.
std::vector<engine::Rect> hudParts();

// The window's boxes of the names shown over heads now, with what moves with them.
void collectNameBoxes(std::vector<engine::Rect>& boxes);

} // namespace NameStack
