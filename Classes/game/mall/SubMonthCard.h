// The mall's page on which the month card is bought, and its daily gift claimed.
#pragma once

#include "game/common/Scope.h"
#include "game/common/Views.h"

class SubMonthCard : private Views, private Scope {
public:
    explicit SubMonthCard(Views mall);

    void setVisible(bool visible) const;
    // Once the store has listed a card.
    void showPrice() const;

private:
    void onMonthCardState() const;
    void onMonthCardGiftState() const;
    void updateViewsState() const;
    void claim() const;
};
