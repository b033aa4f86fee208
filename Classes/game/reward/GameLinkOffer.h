// A partner's offer: its picture once that has been downloaded, its text until then, and the way to its page.
#pragma once

#include "game/common/GameWindow.h"

class GameLinkOffer : public GameWindow {
public:
    GameLinkOffer();

private:
    void showOffer() const;
};
