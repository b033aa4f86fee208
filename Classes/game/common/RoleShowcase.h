// A hero on show in a window, in its outfit and with its weapon's glow. It greets the player when it appears.
#pragma once

#include "net/Codes.h"

class NodeHostView;

struct RoleLook {
    static RoleLook ofHero();

    EDT_CAREER career = kCareerNone;
    int fashionId = 0;
    int weaponId = 0;
    int weaponLevel = 0; // of intensifying
};

// Replaces what the host showed. The host needs a fixed size, or has to be laid out already. The figure stands at
// its usual place and scale, the career's unless one is given, but smaller where a pose would leave the host.
void showRole(NodeHostView* host, const RoleLook& look, float scale = 0);
