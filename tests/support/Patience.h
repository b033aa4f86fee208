// Waiting in real time for what other threads do: as long as a loaded machine may need, and then a failure that says
// what did not come, where an endless wait would hang the test until its time-out.
#pragma once

#include <chrono>
#include <functional>
#include <string_view>

inline constexpr std::chrono::seconds kPatience{30};

// Calls `done` until it is true, or fails the test after kPatience. Answers the last answer of `done`.
bool waitFor(const std::function<bool()>& done, std::string_view what);
