// Whether the hero can pay, and the way to more for one who cannot:
//
//     if (checkGold(price)) { logic->requestPurchase(); }
#pragma once

#include <cstdint>

// True when the hero has that much. Otherwise each makes the offer below and answers false.
bool checkGold(std::int64_t price);
bool checkDiamonds(std::int64_t price);
bool checkStamina(int cost);

// For a check that offers nothing: answers `passed`, after toasting the tip when it is false.
bool checkOrTip(bool passed, int tip);

// The quick-buy window in gold mode, and the toast that gold is short.
void offerGold();
// The same without the toast.
void openGoldOffer();
// The town's dialog that leads to the mall; nothing outside a town.
void offerDiamonds();
// The quick-buy window with the usual lot of stamina.
void offerStamina();

// Opens the mall on its recharge tab.
void openRecharge();
