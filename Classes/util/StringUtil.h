// Display texts by number, the masked-word filter, and the UTF-8 and splitting helpers that every screen uses.
// Texts are 8-bit strings holding UTF-8. To fill in a text's conversions, see util/TextFormat.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class StringUtil {
public:
    StringUtil() = delete;

    /// The table's own text. An unknown id gives "error str: [id]", valid until the next failed lookup.
    static const char* getClientStr(int id);
    static const char* getSysTips(int id);

    static void ToastClientStr(int id);
    static void ToastSysTips(int id);
    static void ToastSysTipsByStr(int id, const char* arg);
    static void ToastSysTipsByNum(int id, int number);

    static bool isContainsMaskWord(std::string_view text);
    /// The result is lower-cased as a whole.
    static std::string replaceMaskWord(std::string_view text, std::string_view replacement);

    /// The number of characters.
    static int getSizeByUTF8(std::string_view text);
    /// Each character as the bytes that hold it, in order; a cut last character is kept as far as it goes.
    static std::vector<std::string_view> charactersOf(std::string_view text);
    /// The longest prefix of whole characters that fits `maxBytes`.
    static std::string subUTF8String(std::string_view text, int maxBytes);
    /// The first `maxCharacters` characters.
    static std::string subUTF8ByUTF8Size(std::string_view text, int maxCharacters);
    /// Cuts `text` to its first `maxCharacters` characters.
    static void decodeUtf8String(std::string& text, int maxCharacters);

    /// Removes the markup's line breaks, "{br}".
    static void clearBrStr(std::string& text);
    /// An empty `from` matches nothing.
    static void replaceStr(std::string& text, std::string_view from, std::string_view to);

    /// Despite the name, true for a good text: one of nothing but ASCII digits.
    static bool bCharacterIllegal(const char* text);
    /// "01:02:05", or "02:05" without hours (the minutes then wrap at 60).
    static std::string formatTime(int seconds, bool withHours);

    /// Empty or nothing but blanks: no name that a text could show a player.
    static bool isBlank(std::string_view text);
    /// Each name that is not blank, followed by a space, as the texts that list players expect them.
    static std::string listNames(const std::vector<std::string_view>& names);

    /// The number that `text` starts with, after any blanks; 0 when there is none.
    static int toInt(std::string_view text);
    static float toFloat(std::string_view text);

    /// Appends every piece, but nothing at all when `separator` does not occur: that tells a list from one value.
    static void split(std::string_view text, std::string_view separator, std::vector<std::string>& out);
    /// Appends the non-empty pieces, and the last piece even when it is empty.
    static void split2(std::string_view text, std::string_view separator, std::vector<std::string>& out);
    /// The non-empty pieces; a text without `separator` is one piece, and an empty text none.
    static std::vector<std::string> splitNonEmpty(std::string_view text, std::string_view separator);
    /// Appends every piece; a text without `separator` is one piece.
    static void splitstr(std::string_view text, char separator, std::vector<std::string>& out);
    /// As `splitstr`, with each piece read by `toInt`.
    static void splitstrToInt(std::string_view text, char separator, std::vector<int>& out);
    /// Splits a table line in place. Any field but the first may be quoted, ^like this^, to hold separators.
    static void splitCsvLine(char* line, char separator, std::vector<char*>& out);
};
