/*
 * Puts the place and the text of a failed assertion into one message box, then answers false,
 * which the macros pass on.
 */
#include "util/Assert.h"

#include "engine/core/MessageBox.h"

#include <fmt/format.h>

bool reportAssertion(std::string_view detail, const char* file, const char* function, int line) {
    engine::showMessageBox("Assert error", fmt::format("{} function:{} line:{}\n{}", file, function, line, detail));
    return false;
}
