// The game's assertions. A failed one shows the "Assert error" box in every build, and execution goes on.
#pragma once

#include <string_view>

// Always returns false.
bool reportAssertion(std::string_view detail, const char* file, const char* function, int line);

// Both give the condition's truth, so that the caller can step aside: if (!GAME_ASSERT(view)) return;
// The text is evaluated only on failure.
#define GAME_ASSERT(condition) GAME_ASSERT_MSG(condition, #condition)
#define GAME_ASSERT_MSG(condition, text)                                                                               \
    ::assertion::result((condition) ? true : ::reportAssertion(text, __FILE__, __func__, __LINE__))

namespace assertion {

// Passing the result through a call lets an assertion stand alone as a statement without a warning.
constexpr bool result(bool held) {
    return held;
}

} // namespace assertion
