// Reads a frame of the town or a fight as a player would, and names what hides what they have to see there: names over
// heads drawn into each other or under a part of the HUD, an effect or a small window, a banner of the battle HUD over
// a bar or a name, a monster's head bar or a drop under one of its controls that is drawn opaque, and a fighter under
// a control that has not faded for him; at an end of the map, a fighter under that corner's controls or across the
// window's edge; this window's own hero, anywhere on the map, under any control or across the window's edge; a drop
// under any control or across the window's edge; and a drop's name cut by that edge.
#pragma once

#include "engine/core/Geometry.h"

#include <string>
#include <vector>

class GameScene;

// One line for each fault. The HUD is left alone while a window or a dialog is open over the land.
std::vector<std::string> findFightFaults(const GameScene& scene, engine::Size screen);
