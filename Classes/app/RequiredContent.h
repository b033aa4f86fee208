// The files of a content folder without which the game cannot start: the content's version, the look of every view,
// the font and the texts, the toasts and spinner that the first screen shows, and the careers and items without which
// no hero is made. Every build of a content has them; a folder that lacks one is not a built content folder.
#pragma once

#include <array>
#include <string_view>

inline constexpr std::array<std::string_view, 8> kRequiredContent{
    "version.xml",
    "style/ui_style.xml",
    "font/font.ttf",
    "csv/client_str.csv",
    "layout/common/toast.xml",
    "layout/dialog/loading_dialog.xml",
    "csv/career.csv",
    "csv/item.csv",
};
