// Puts every child at its top-left corner, moved by the child's left and top margins.
#pragma once

#include "app/ui/base/ViewGroup.h"

class FrameLayout : public ViewGroup {
public:
    explicit FrameLayout(GameContext* context) : ViewGroup(context) {}
    FrameLayout(GameContext* context, const Attributes& attrs) : ViewGroup(context, attrs) {}

protected:
    void onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) override;
};
