/*
 * Passes each press of the back key to the observers in order of connection, through one signal
 * that is never destroyed.
 */
#include "engine/input/Keypad.h"

#include "engine/core/Immortal.h"
#include "engine/core/Signal.h"

#include <utility>

namespace engine {
namespace {

Signal<>& backKeyPressed() {
    static Immortal<Signal<>> signal;
    return *signal;
}

} // namespace

Subscription observeBackKey(std::function<void()> observer) {
    return backKeyPressed().connect(std::move(observer));
}

void pressBackKey() {
    backKeyPressed().emit();
}

} // namespace engine
