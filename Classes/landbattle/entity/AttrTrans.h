// A fighter's attribute slots, and the server's ids for them, which differ between players, monsters and dummies.
#pragma once

#include <optional>

enum AttrSlot : int {
    kSlotLevel = 0,
    kSlotHp,
    kSlotMaxHp,
    kSlotMp,
    kSlotMaxMp,
    kSlotCritical,
    kSlotAttack,
    kSlotDefence,
    kSlotHit,
    kSlotDodge,
    kSlotMpRecovery,
    // These three are terms of an action id.
    kSlotWeaponAction,
    kSlotBaseAction,
    kSlotFashionAction,
    kAttrSlotCount,
};

class AttrTrans {
public:
    enum ATTRTRANS_TYPE { kPlayer = 0, kMonster, kDummy };

    explicit constexpr AttrTrans(ATTRTRANS_TYPE type) : m_type(type) {}

    std::optional<AttrSlot> slotOf(int serverId) const;

private:
    ATTRTRANS_TYPE m_type;
};
