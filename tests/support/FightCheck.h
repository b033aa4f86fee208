// Reads a frame of the town or a fight as a player would, and names what hides what they have to see there: names over
// heads drawn into each other or under a part of the HUD, an effect or a small window, a banner of the battle HUD over
// a bar or a name, and a monster, a head bar or a drop under one of its controls that is drawn opaque; at an end of the
// map, a fighter or a drop under that corner's controls or across the window's edge; and a drop's name cut by the
// window's edge.
#pragma once

#include "engine/core/Geometry.h"

#include <string>
#include <vector>

class GameScene;

// One line for each fault. The HUD is left alone while a window or a dialog is open over the land.
std::vector<std::string> findFightFaults(const GameScene& scene, engine::Size screen);
