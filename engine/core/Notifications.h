// Named announcements between parts of the program that do not know each other. Frame thread only.
#pragma once

#include "engine/core/Subscription.h"

#include <functional>
#include <string_view>

namespace engine {

inline constexpr std::string_view kEventComeToBackground = "event_come_to_background";
inline constexpr std::string_view kEventComeToForeground = "event_come_to_foreground";

Subscription observeNotification(std::string_view name, std::function<void()> observer);
void postNotification(std::string_view name);

} // namespace engine
