// The two small windows of the month card. Whatever is done in one closes it.
#pragma once

#include "game/common/GameWindow.h"

// Offers to buy the card.
class MonthCardPay : public GameWindow {
public:
    MonthCardPay();
};

// Hands out the day's gift.
class MonthCardReward : public GameWindow {
public:
    MonthCardReward();
};

// Puts the card's daily diamonds into the text that the layout gave that view.
void fillMonthCardNote(Views views, int noteId);
