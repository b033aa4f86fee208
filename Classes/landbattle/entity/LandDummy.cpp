/*
 * Passes attribute changes through the dummy id mapping; only a change that is accepted goes on to
 * followHp, for kAttrHp, and to the attribute event.
 */
#include "landbattle/entity/LandDummy.h"

engine::RefPtr<LandDummy> LandDummy::create(std::uint64_t objectId, int career, int weaponEquipId) {
    auto dummy = engine::makeRef<LandDummy>(objectId, career, weaponEquipId);
    dummy->setDisplayShadow(true);
    return dummy;
}

bool LandDummy::setAttrValue(int serverId, std::int64_t value) {
    if (!setAttrValueByTrans(g_DummyTrans, serverId, value))
        return false;
    if (serverId == kAttrHp)
        followHp();
    sendAttrEvent(serverId, static_cast<int>(value));
    return true;
}
