// Shows something gained as a large icon in a burst of light, and closes when that is over.
#pragma once

#include "battle/action/BattleAction.h"
#include "game/common/GameWindow.h"
#include "net/Codes.h"

class GainPropEffect : public GameWindow, private BattleAction::Listener {
public:
    enum ViewId { kIcon = 1, kBurst = 2 };

    GainPropEffect();

    // The amount is not shown. An attribute without a picture leaves the icon as it is.
    void playMoneyEffect(EDT_ATTRIBUTE money, int amount);
    // A prop without an icon plays nothing, and the window then waits for a tap or the back key.
    void playPropEffect(E_PROPS_TYPE kind, int typeId);

    bool onBackKeyClose() override;

private:
    void createEffect();
    void keepOffNames();
    void dismiss();
    void onActionOver(BattleAction* action) override;
};
