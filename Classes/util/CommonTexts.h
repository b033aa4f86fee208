// Table texts by id, with their conversions filled in: `toastTip(kBoughtTip, name, count)`.
#pragma once

#include "app/Toast.h"
#include "util/StringUtil.h"
#include "util/TextFormat.h"

#include <optional>
#include <string>

// The client texts of the usual buttons.
enum CommonText { kCancelText = 30009, kConfirmText = 30010 };

// Without arguments the text is taken as it stands, percent signs and all.
template <class... Args>
std::string fillText(const char* text, const Args&... args) {
    if constexpr (sizeof...(args) == 0) {
        return text;
    } else {
        return formatText(text, args...);
    }
}

template <class... Args>
std::string clientText(int id, const Args&... args) {
    return fillText(StringUtil::getClientStr(id), args...);
}

template <class... Args>
std::string tipText(int id, const Args&... args) {
    return fillText(StringUtil::getSysTips(id), args...);
}

void logNamelessText(int id);

// The client text, or none (with a line in the log) when it would name someone or something by an empty text. Toasts
// and announcements that name a player, guild, team or item go through it.
template <class... Args>
std::optional<std::string> namingText(int id, const Args&... args) {
    if (!namesNothingEmpty(args...)) {
        logNamelessText(id);
        return std::nullopt;
    }
    return clientText(id, args...);
}

template <class... Args>
void toastText(int id, const Args&... args) {
    if (auto text = namingText(id, args...)) {
        Toast::make(*text);
    }
}

// Takes back a toast of a text without arguments, once what it refused has been set right.
void withdrawText(int id);
void withdrawTip(int id);

template <class... Args>
void toastTip(int id, const Args&... args) {
    if (!namesNothingEmpty(args...)) {
        return logNamelessText(id);
    }
    Toast::make(tipText(id, args...));
}
