// Carries an answer from the shell's thread to the game.
#pragma once

#include "engine/core/FrameQueue.h"

#include <utility>

// Any thread. Calls `deliver` with the module on the frame loop, in the order of posting, unless the game has ended.
template <class Module, class Deliver>
void postToGame(Deliver deliver) {
    engine::postToFrameLoop([deliver = std::move(deliver)] {
        if (Module::exists())
            deliver(*Module::getSingleton());
    });
}
