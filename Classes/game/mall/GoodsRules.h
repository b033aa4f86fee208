// What the mall and the NPC shop show and ask alike.
#pragma once

#include "game/common/Question.h"
#include "net/Codes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace goods {

enum TextId { kLevelText = 50000, kLimitText = 50089 };

inline constexpr std::string_view kDiamondIcon = "qmgui/icon/01.png";
inline constexpr std::string_view kGoldIcon = "qmgui/icon/02.png";
inline constexpr std::string_view kGiftGoldIcon = "qmgui/icon/03.png";
inline constexpr std::string_view kLabelMark = "||C09548||";

// Nothing for a prop that has no row.
std::optional<int> requiredLevel(E_PROPS_TYPE kind, int typeId);
// Green while limited goods can be had, else red.
std::string_view stockMark(int remaining);
// "How many?", up to what is left of limited goods.
NumberQuestion countQuestion(std::uint32_t goodsId, int limit, std::function<void(std::int16_t count)> onConfirm);

} // namespace goods
