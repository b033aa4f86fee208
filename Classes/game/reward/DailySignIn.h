// The calendar of daily rewards. One day can be claimed on each server day, and after the last it starts again.
#pragma once

#include "game/common/GainNotices.h"
#include "game/common/GameWindow.h"

class DailySignIn : public GameWindow {
public:
    DailySignIn();

    bool onBackKeyClose() override;

private:
    GainNotices m_gainNotices{this};
};
