// Places each child at one of nine anchors, by its gravity. The children never make the layout larger.
#pragma once

#include "app/ui/base/ViewGroup.h"

class GravityLayout : public ViewGroup {
public:
    explicit GravityLayout(GameContext* context) : ViewGroup(context) {}
    GravityLayout(GameContext* context, const Attributes& attrs) : ViewGroup(context, attrs) {}

protected:
    void onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) override;
};
