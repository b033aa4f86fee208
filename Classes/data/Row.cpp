/*
 * Turns a list column into integers; the check for none keeps "0" from becoming a list of one
 * zero.
 */
#include "data/Row.h"

#include "util/StringUtil.h"

std::vector<int> numbersOf(std::string_view list, char separator) {
    std::vector<int> numbers;
    if (!list.empty() && !isNone(list)) {
        StringUtil::splitstrToInt(list, separator, numbers);
    }
    return numbers;
}
