/*
 * Polls a condition on the calling thread against a steady-clock deadline, yielding between polls.
 */
#include "tests/support/Patience.h"

#include <gtest/gtest.h>

#include <thread>

bool waitFor(const std::function<bool()>& done, std::string_view what) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!done()) {
        // Checked only after `done` has said no, so an answer that comes late still passes.
        if (std::chrono::steady_clock::now() >= deadline) {
            ADD_FAILURE() << "waited " << kPatience.count() << " s for " << what;
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}
