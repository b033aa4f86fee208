// The card of a sundry stack.
#pragma once

#include "game/backpack/checkitem/StackCard.h"
#include "logic/logicProp/BaseGrid.h"

class SundryView : public StackCard {
public:
    explicit SundryView(const SundriesSaveInfo& info);

    void setSundriesSaveInfo(const SundriesSaveInfo& info);

private:
    // Runs the shared stack code first, then shows or hides the gem row to suit m_grid.
    void fill() override;

    SundryGrid m_grid;
};
