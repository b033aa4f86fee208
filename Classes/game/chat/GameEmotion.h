// The emotion picker. It announces the choice on LogicChat and closes.
#pragma once

#include "game/common/GameWindow.h"

class GameEmotion : public GameWindow {
public:
    enum ViewId { kBackdrop = 1, kGrid = 3 };

    GameEmotion();
};
