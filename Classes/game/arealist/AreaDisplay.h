// What the area list's nodes and an area's details show alike.
#pragma once

#include "engine/core/Color.h"
#include "game/common/Views.h"
#include "logic/logicArea/ArealistCache.h"

namespace AreaDisplay {

using Area = ArealistCache::ArealistInfo;

// The two layouts use the selected state of a star in opposite senses.
enum class LitStar { Normal, Selected };

// Red unless the hero is up to it.
void setCheckedText(Views views, int id, std::string_view text, bool met, engine::Color3B color);
void showStaminaCost(Views views, int id, const Area& area, engine::Color3B color);
// "used /allowed", once the server has told how many entries are left.
void showEntries(Views views, int id, const Area& area);
void showStars(Views views, const Area& area, LitStar lit);

} // namespace AreaDisplay
