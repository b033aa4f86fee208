// Stacks its visible children in a column or a row, from the top-left corner. As soon as one child has a weight, the
// whole length is shared out by weight.
#pragma once

#include "app/ui/base/ViewGroup.h"

class LinearLayout : public ViewGroup {
public:
    enum class Orientation { Horizontal, Vertical };

    explicit LinearLayout(GameContext* context) : ViewGroup(context) {}
    LinearLayout(GameContext* context, const Attributes& attrs);

    Orientation getOrientation() const { return m_orientation; }
    void setOrientation(Orientation orientation);

protected:
    void onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) override;

private:
    int sumWeights() const;
    void measureColumn(float width, float height, int weightSum);
    void measureRow(float width, float height, int weightSum);
    void layoutColumn(int weightSum);
    void layoutRow(int weightSum);

    Orientation m_orientation = Orientation::Vertical;
};
