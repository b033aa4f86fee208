// The player's own figure. It keeps the hero's data informed of its position and of the attributes that are not a
// fighter's.
#pragma once

#include "landbattle/entity/LandPlayer.h"

#include <cstdint>
#include <optional>

class LandHero : public LandPlayer {
public:
    static engine::RefPtr<LandHero> create(std::uint64_t objectId, int career);
    LandHero(std::uint64_t objectId, int career);

    // Pins it to where it stands: it casts nothing, and is put back whenever it is moved.
    void lockPosition() { m_lockedPosition = getPosition(); }
    void unlockPosition() { m_lockedPosition.reset(); }
    bool isPositionLocked() const { return m_lockedPosition.has_value(); }

    using LandPlayer::setPosition;
    void setPosition(engine::Point position) override;
    bool setAttrValue(int serverId, std::int64_t value) override;
    bool toSkill(CSkill* skill, unsigned serial, bool report) override;
    void doUpdate(float dt) override;
    void onEnter() override;

private:
    std::optional<engine::Point> m_lockedPosition;
};
