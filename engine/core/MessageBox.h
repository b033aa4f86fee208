// Tells the developer of a fault and returns at once, so that an unattended run never waits for an answer.
#pragma once

#include "engine/core/Subscription.h"

#include <functional>
#include <string_view>

namespace engine {

// Logs the message as an error and hands it to the observers. Any thread.
void showMessageBox(std::string_view title, std::string_view text);

// The observer is called on the thread that shows the box, one call at a time.
Subscription observeMessageBoxes(std::function<void(std::string_view title, std::string_view text)> observer);

} // namespace engine
