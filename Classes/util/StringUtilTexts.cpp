// The operations of StringUtil that read the text tables.
#include "util/StringUtil.h"

#include "app/Toast.h"
#include "data/Tables.h"
#include "data/records/TextRecords.h"
#include "engine/core/Log.h"
#include "util/TextFormat.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

namespace {

constexpr int kMaxToastBytes = 255;

// The buffer is shared by all calls on a thread, so a second missing text overwrites the first.
// The longest id, -2147483648, gives 24 characters and the terminator, which fit in the 32.
const char* missingText(int id) {
    engine::logError("missing text {}", id);
    thread_local std::array<char, 32> text;
    *fmt::format_to(text.data(), "error str: [{}]", id) = '\0';
    return text.data();
}

template <class Record>
const char* textOf(int id) {
    const Record* row = findRow<Record>(id);
    return row ? row->text.c_str() : missingText(id);
}

void toast(const std::string& text) {
    Toast::make(text);
}

// Only filled tips are cut to kMaxToastBytes; the plain ones reach the toast whole.
void toastFilledTip(int id, FormatArg arg) {
    toast(StringUtil::subUTF8String(formatText(StringUtil::getSysTips(id), arg), kMaxToastBytes));
}

// Bytes outside A to Z pass unchanged, so the multi-byte characters of UTF-8 stay intact.
std::string toLowerAscii(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lowered;
}

} // namespace

const char* StringUtil::getClientStr(int id) {
    return textOf<CDatasetClient_strData>(id);
}

const char* StringUtil::getSysTips(int id) {
    return textOf<CDatasetSys_tips_textData>(id);
}

void StringUtil::ToastClientStr(int id) {
    toast(getClientStr(id));
}

void StringUtil::ToastSysTips(int id) {
    toast(getSysTips(id));
}

void StringUtil::ToastSysTipsByStr(int id, const char* arg) {
    toastFilledTip(id, arg);
}

void StringUtil::ToastSysTipsByNum(int id, int number) {
    toastFilledTip(id, number);
}

bool StringUtil::isContainsMaskWord(std::string_view text) {
    const std::string lowered = toLowerAscii(text);
    return std::ranges::any_of(allRows<CDatasetMask_wordData>(), [&](const CDatasetMask_wordData& row) {
        // An empty word is found in every text, so without the first test one blank row would flag
        // everything. Words are compared as stored, which relies on the table holding them in
        // lower case.
        return !row.word.empty() && lowered.find(row.word) != std::string::npos;
    });
}

// The whole text comes back in lower case, even when no word matches. Rows apply in table order,
// each to the result of the one before.
std::string StringUtil::replaceMaskWord(std::string_view text, std::string_view replacement) {
    std::string masked = toLowerAscii(text);
    for (const CDatasetMask_wordData& row : allRows<CDatasetMask_wordData>()) {
        replaceStr(masked, row.word, replacement);
    }
    return masked;
}
