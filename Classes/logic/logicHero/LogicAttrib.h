// Applies the server's attribute updates to the hero, other players, monsters and dummies. To follow an attribute,
// subscribe to its EDT_ATTRIBUTE: the event carries RoleAttrChangeEventArgs, and comes for other players too.
#pragma once

#include "logic/Logic.h"

#include <cstdint>

struct MSG_DUMMY_ATTRIBUTE_CHANGE;
struct MSG_MONSTER_ATTR_CHANGED;
struct MSG_ROLE_ATTRIBUTE;

struct RoleAttrChangeEventArgs : EventArgs {
    RoleAttrChangeEventArgs(std::uint64_t objectId, int value) : objectId(objectId), value(value) {}

    std::uint64_t objectId;
    int value;
};

class LogicAttrib : public LogicNet<LogicAttrib> {
public:
    enum Event {
        kHeroAttributesChanged = 101, // once after each message about the hero
        kBossHpChanged = 102,         // RoleAttrChangeEventArgs
    };

    void init() override;

private:
    void processHeroAttr(const MSG_ROLE_ATTRIBUTE& message);
    void processMonsterAttr(const MSG_MONSTER_ATTR_CHANGED& message);
    void processDummyAttr(const MSG_DUMMY_ATTRIBUTE_CHANGE& message);
};
