// The child of an entity on which one of an action's extra animations plays, centred on the entity's feet.
#pragma once

#include "battle/BattleEntity.h"

class BattleSubEntity : public BattleEntity {
public:
    BattleSubEntity() {
        setAnchorPoint(engine::kAnchorCenter);
        // It rides on its owner: no sorting of its own, and no fall.
        setAutoReorder(false);
        setGravity(false);
    }
};
