/*
 * Refuses a name that holds a masked word, a forbidden character or the reserved word.
 */
#include "game/common/RoleNames.h"

#include "util/StringUtil.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::string_view kForbiddenCharacters = "\r\n\t\b`'\"\\<>()=+-*/, ";
// It marks the names that the server makes up.
constexpr std::string_view kReservedWord = "guest";

} // namespace

bool isForbiddenName(std::string_view name) {
    // Only the name's letter is lowered, so the reserved word must stay in lower case; Guest12 and
    // myGUEST are both caught.
    const auto sameLetter = [](char byte, char lower) {
        return std::tolower(static_cast<unsigned char>(byte)) == lower;
    };
    return StringUtil::isContainsMaskWord(name) || name.find_first_of(kForbiddenCharacters) != std::string_view::npos ||
           std::search(name.begin(), name.end(), kReservedWord.begin(), kReservedWord.end(), sameLetter) != name.end();
}
