// The gifts that the first recharge brings to the hero's career. It leads to the mall, or hands them out.
#pragma once

#include "game/common/GameWindow.h"

class GameFirstRecharge : public GameWindow {
public:
    GameFirstRecharge();

    // The close button too. Tells the town, which may have another offer to make.
    bool onBackKeyClose() override;

private:
    void updateGifts() const;
    void updateOperateBtns() const;
    void onGetGifts();
};
