#include "platform/Shell.h"

#include "engine/core/Clock.h"

double AndroidSystemCurrentTimeMillis() {
    return static_cast<double>(engine::Clock::wallMilliseconds());
}
