/*
 * Prints a line if its level reaches the threshold, then passes it to the observers in any case.
 * The signal that holds them is created on first use and never destroyed, so statics may still log
 * from their destructors.
 */
#include "engine/core/Log.h"

#include "engine/core/Immortal.h"
#include "engine/core/SharedSignal.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <string>

namespace engine {
namespace {

// Indexed by the value of LogLevel, so the order must match the enumerators.
constexpr std::array kLevelNames{"debug", "info", "warning", "error"};

std::atomic<LogLevel> printThreshold = LogLevel::Info;

auto& lineWritten() {
    static Immortal<SharedSignal<LogLevel, std::string_view>> signal;
    return *signal;
}

} // namespace

void writeLog(LogLevel level, std::string_view text) {
    if (level >= printThreshold) {
        const std::string line = fmt::format("[{}] {}\n", kLevelNames[static_cast<std::size_t>(level)], text);
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    lineWritten().emit(level, text);
}

void setLogLevel(LogLevel level) {
    printThreshold = level;
}

Subscription observeLog(std::function<void(LogLevel, std::string_view)> observer) {
    return lineWritten().connect(std::move(observer));
}

} // namespace engine
