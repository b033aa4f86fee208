// Answers questions about the town's NPCs, and announces the one that the hero has walked up to.
#pragma once

#include "logic/Logic.h"

#include <string>

struct EventOpenNpc : EventArgs {
    explicit EventOpenNpc(int npcId) : npcId(npcId) {}

    int npcId;
};

class LogicCity : public Logic<LogicCity> {
public:
    enum Event { kNpcOpened = 0 }; // EventOpenNpc

    struct NpcBaseInfo {
        int npcId = 0;
        std::string name;
        std::string actionName; // the resource that holds its figure
        std::string dialog;
    };

    void onOpenNpc(int npcId);

    // An unknown NPC is none of these, and has an empty name and an empty record.
    static bool isAuction(int npcId);
    static bool isNpcPostOffice(int npcId);
    static bool isNpcShop(int npcId);
    static std::string getNpcFacilityName(int npcId);
    static NpcBaseInfo getNpcDialogByNpcID(int npcId);
};
