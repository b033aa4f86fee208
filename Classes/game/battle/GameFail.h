// The defeat screen. It says what went wrong, and leaves the area at a tap or when its count-down ends.
#pragma once

#include "game/common/GameWindow.h"

class GameFail : public GameWindow {
public:
    GameFail();

private:
    void tick();
    void doLevae();

    int m_countdown = 11;
};
