// The payload of GlobalEventSet::kSkillCast and kSkillEnded.
#pragma once

#include "logic/EventArgs.h"

class CSkill;
class LandEntity;

struct LandSkillArgs : EventArgs {
    CSkill* skill = nullptr;
    LandEntity* caster = nullptr;
    unsigned serial = 0;       // Names the cast on every client and on the server.
    int instanceKey = 0;       // Names it on this client, where serials may repeat.
    bool breakEffects = false; // At its end: it was broken off.
    bool report = false;       // This client tells the server what it hits.
};
