// A row of buff icons in a battle's HUD.
#pragma once

#include "game/common/Views.h"

class LandEntity;

// The icons have the fifteen ids after the row's. The row hides while there is nothing to show.
void showBuffs(Views hud, int rowId, const LandEntity& entity);
