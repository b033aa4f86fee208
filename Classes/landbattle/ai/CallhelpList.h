// The entities that have called for help; the most urgent is the one to assist.
#pragma once

#include "landbattle/ai/TargetList.h"

class CallhelpList : public TargetList {
public:
    // Replaces the priority of an earlier call.
    void addCallhelp(LandEntity* caller, int priority) {
        pointsOf(caller) = static_cast<unsigned>(priority);
        computeTarget();
    }
};
