/*
 * Finds the middle of an entity's figure and plays effects at its feet.
 */
#include "landbattle/buffer/BufferVisuals.h"

#include "landbattle/entity/LandAnim.h"
#include "landbattle/entity/LandEntity.h"

namespace BufferVisuals {

engine::Point middleOf(const LandEntity& entity) {
    // Dividing by the scale leads back to the figure's own space: height 200 at scale 2 gives 50.
    return entity.getPointAboveFeet(entity.getEntityHeight() / 2 / entity.getScale());
}

void playAtFeet(LandEntity& entity, int effectId) {
    if (effectId != 0) {
        const auto effect = engine::makeRef<LandAnim>(effectId);
        effect->setPosition(entity.getAnchorPointInPoints());
        entity.getEffectNode()->addChild(effect, kOneShotZ);
    }
}

} // namespace BufferVisuals
