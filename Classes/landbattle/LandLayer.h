// The layers of the land scene, from back to front. An entity names its own in getDisplayLayer().
#pragma once

enum ELandLayer : int {
    kLandLayerBack = 0,   // NPCs, guide arrows, monsters that are scenery
    kLandLayerMain = 1,   // players, pets, monsters, drops, traps, portals
    kLandLayerEffect = 2, // effects in front of them
    kLandLayerFront = 3,  // damage numbers and the map's foreground
    kLandLayerTop = 4,
    kLandLayerCount,
};
