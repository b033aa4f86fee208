// Another player's hero as an opponent in the arena or on an expedition.
#pragma once

#include "landbattle/entity/LandPlayer.h"

#include <cstdint>

class LandDummy : public LandPlayer {
public:
    static constexpr AttrTrans g_DummyTrans{AttrTrans::kDummy};

    static engine::RefPtr<LandDummy> create(std::uint64_t objectId, int career, int weaponEquipId);
    using LandPlayer::LandPlayer;

    bool setAttrValue(int serverId, std::int64_t value) override;
};
