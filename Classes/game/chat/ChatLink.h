// The markup in which a chat line carries a prop: "^*itm#1001|5|0|1|0|3*@". Other clients read and write it too.
#pragma once

#include "net/records/ItemRecords.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

using ChatLink = std::variant<EquipSaveInfo, ItemSaveInfo, SundriesSaveInfo>;

std::string writeChatLink(const ChatLink& link);
// Nothing unless the whole segment is a link whose numbers all fit their fields.
std::optional<ChatLink> parseChatLink(std::string_view segment);
// Empty pieces are kept.
std::vector<std::string_view> splitMarkup(std::string_view text, char separator);
