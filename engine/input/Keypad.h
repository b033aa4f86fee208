// The device's back key. Nodes hear it through Layer.
#pragma once

#include "engine/core/Subscription.h"

#include <functional>

namespace engine {

Subscription observeBackKey(std::function<void()> observer);

// For the host.
void pressBackKey();

} // namespace engine
