// The night sky behind the star-soul compass, with its slowly turning rings.
#pragma once

#include "app/ui/widget/FrameLayout.h"

class CompassView : public FrameLayout {
public:
    CompassView(GameContext* context, const Attributes& attrs);
};
