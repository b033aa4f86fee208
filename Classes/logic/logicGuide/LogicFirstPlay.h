// Shows the tips of a window, or of one of its tabs, the first time that an account opens it on this device.
#pragma once

#include "logic/Logic.h"

class LogicFirstPlay : public Logic<LogicFirstPlay> {
public:
    static constexpr int kWholeWindow = -1;

    // `value` is the tab that has come to show, or kWholeWindow.
    void checkFirstPlay(int windowId, int value);
};
