// One frame of the world, in the order that every client in a fight has to share.
#pragma once

#include "logic/Logic.h"

class LogicScene : public LogicManual<LogicScene> {
public:
    void updateCity(float dt);
    void updateBattle(float dt);
};
