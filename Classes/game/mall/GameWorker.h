// A window that also hears when a LogicWorker prepares and when it has done so.
#pragma once

#include "game/common/GameWindow.h"
#include "logic/LogicWorker.h"

class GameWorker : public GameWindow, public WorkerListener {
public:
    void onPerparing() override {}
    void onWorking() override {}

protected:
    using GameWindow::GameWindow;
};
