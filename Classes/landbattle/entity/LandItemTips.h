// The icon of something gained, which floats over the hero's head for a moment.
#pragma once

#include "battle/BattleEntity.h"
#include "net/Codes.h"

class LandItemTips : public BattleEntity {
public:
    // Adds it to the hero. Null without a hero, and for anything but an item or a piece of equipment with an icon.
    static engine::RefPtr<LandItemTips> create(int rowId, MAP_OBJECT_TYPE_ENUM kind);

    void onEnter() override;
};
