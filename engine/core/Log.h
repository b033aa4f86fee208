// The log, written to the standard error stream from any thread: `logError("cannot read {}", path)`.
#pragma once

#include "engine/core/Subscription.h"

#include <fmt/core.h>

#include <functional>
#include <string_view>
#include <utility>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

void writeLog(LogLevel level, std::string_view text);

// Lines below this level (Info at first) are not printed; observers get every line.
void setLogLevel(LogLevel level);

// The observer is called on the thread that logs, one call at a time.
Subscription observeLog(std::function<void(LogLevel, std::string_view)> observer);

template <class... Args>
void logDebug(fmt::format_string<Args...> format, Args&&... args) {
    writeLog(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void logInfo(fmt::format_string<Args...> format, Args&&... args) {
    writeLog(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void logWarning(fmt::format_string<Args...> format, Args&&... args) {
    writeLog(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void logError(fmt::format_string<Args...> format, Args&&... args) {
    writeLog(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

} // namespace engine
