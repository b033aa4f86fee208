/*
 * Adds to the player's figure what holds for the hero alone: its position goes to the hero data,
 * and a lock can hold it in place. The lock refuses skills at once, but a move is undone at the
 * end of the next tick.
 */
#include "landbattle/entity/LandHero.h"

#include "logic/logicHero/LogicHeroData.h"

engine::RefPtr<LandHero> LandHero::create(std::uint64_t objectId, int career) {
    auto hero = engine::makeRef<LandHero>(objectId, career);
    hero->setDisplayShadow(true);
    return hero;
}

LandHero::LandHero(std::uint64_t objectId, int career) : LandPlayer(objectId, career, 0) {}

void LandHero::setPosition(engine::Point position) {
    LandPlayer::setPosition(position);
    // Reads the position back, so the hero data gets what the base class stored.
    LogicHeroData::getSingleton()->setCurPosition(getPosition());
}

bool LandHero::setAttrValue(int serverId, std::int64_t value) {
    if (LandPlayer::setAttrValue(serverId, value))
        return true;
    const bool known = LogicHeroData::getSingleton()->processAttr(serverId, value);
    if (known)
        sendAttrEvent(serverId, static_cast<int>(value));
    return known;
}

bool LandHero::toSkill(CSkill* skill, unsigned serial, bool report) {
    return !isPositionLocked() && LandPlayer::toSkill(skill, serial, report);
}

void LandHero::doUpdate(float dt) {
    LandPlayer::doUpdate(dt);
    // Compared first, so that a hero standing still does not report its position anew in each
    // tick.
    if (isRunning() && m_lockedPosition && getPosition() != *m_lockedPosition)
        setPosition(*m_lockedPosition);
}

void LandHero::onEnter() {
    LandPlayer::onEnter();
    // The effects of the last fight's buffs.
    getEffectNode()->removeAllChildren();
}
