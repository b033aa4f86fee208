// The child of an entity on which one of an action's extra animations plays, centred on the entity's feet.
#pragma once

#include "battle/BattleEntity.h"

class BattleSubEntity : public BattleEntity {
public:
    BattleSubEntity() { setAnchorPoint(engine::kAnchorCenter); }
};
