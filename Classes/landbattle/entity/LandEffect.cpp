/*
 * Sizes an effect from its caster and its row's resource, and tests hits with the effect itself in
 * the attacker's place.
 */
#include "landbattle/entity/LandEffect.h"

#include "app/GameConfig.h"
#include "data/records/AnimationRecords.h"
#include "landbattle/entity/LandEntity.h"

// The owner must not be null here, and the row is kept by reference, so it must outlive the
// effect.
LandEffect::LandEffect(LandEntity* owner, const CDatasetEffectData& row) : m_owner(owner), m_effectRow(row) {
    setGravity(false);
    setAcceptActionScale(false);
    setBodyScale(owner->getBodyScale());
    setScale(GameConfig::getEffectScale(row.resource) * owner->getScale());
}

bool LandEffect::attackCollision(BattleEntity* target, engine::Point& point) {
    return BattleEntity::attackCollision(this, target, point);
}
