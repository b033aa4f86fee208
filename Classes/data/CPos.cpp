/*
 * Scans up to three integers in turn and stops at the first that fails or has no comma after it.
 */
#include "data/CPos.h"

#include "util/NumberScan.h"

#include <initializer_list>

CPos::CPos(std::string_view text) {
    for (int* coordinate : {&x, &y, &z}) {
        const auto number = scanInt(text);
        *coordinate = number.value_or(0);
        // Searching from the first digit passes over a sign.
        const std::size_t end = text.find_first_not_of("0123456789", text.find_first_of("0123456789"));
        if (!number || end == std::string_view::npos || text[end] != ',') {
            return;
        }
        text.remove_prefix(end + 1);
    }
}
