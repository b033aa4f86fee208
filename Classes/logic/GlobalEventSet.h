// The events that belong to no one module.
#pragma once

#include "logic/Event.h"
#include "util/Singleton.h"

#include <cstdint>

// The payload of an event that only names something.
struct ULLONGAgrs : EventArgs {
    explicit ULLONGAgrs(std::uint64_t value) : value(value) {}

    std::uint64_t value;
};

class GlobalEventSet : public EventSet, public Singleton<GlobalEventSet> {
public:
    enum Id {
        kSceneStarted = 0,
        kScenePaused = 1,
        kLandSceneStarted = 2, // a town or a battle
        kLandSceneEnded = 3,
        kPortalOffScreen = 4, // EventGuide
        kPortalOnScreen = 5,  // EventGuide
        kShowTeamTip = 6,
        kHideTeamTip = 7,
        kShakeRequested = 8, // EventShake
        kShaking = 9,        // EventShaking
        kShakeEnded = 10,
        kSkillCast = 1000,   // LandSkillArgs
        kStageChosen = 1001, // ULLONGAgrs: the stage id
        kPropChosen = 1002,  // ULLONGAgrs: the prop's unique id
        kSkillEnded = 1003,  // LandSkillArgs
        kCardEffectEnded = 1004,
        kRoleChanged = 1005, // resets every logic module
        kPlayerIdle = 1006,
        kPlayerActive = 1007,
        kNewsClosed = 2000,
    };
};
