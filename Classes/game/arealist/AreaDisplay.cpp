/*
 * Fills in the figures and stars of an area in whichever layout the caller's Views wraps, turning
 * a figure red when the hero or the remaining entries fall short.
 */
#include "game/arealist/AreaDisplay.h"

#include "logic/logicArea/LogicArea.h"
#include "logic/logicHero/LogicHeroData.h"

#include <fmt/format.h>

namespace AreaDisplay {
namespace {
enum ViewId { kFirstStar = 10006, kStars = 10009 };
constexpr engine::Color3B kUnmetColor{255, 0, 0};
constexpr engine::Color3B kEntriesColor{240, 186, 96};
} // namespace

void setCheckedText(Views views, int id, std::string_view text, bool met, engine::Color3B color) {
    views.setText(id, text);
    views.setTextColor(id, met ? color : kUnmetColor);
}

void showStaminaCost(Views views, int id, const Area& area, engine::Color3B color) {
    const bool rested = LogicHeroData::getSingleton()->stamina >= area.staminaCost;
    setCheckedText(views, id, std::to_string(area.staminaCost), rested, color);
}

void showEntries(Views views, int id, const Area& area) {
    // With no count from the cache the view keeps its text. With 3 entries allowed and 1 left it
    // reads "2 /3"; with 0 left it reads "3 /3" in red.
    if (const auto left = ArealistCache::getSingleton()->getEntriesLeft(area.areaId)) {
        setCheckedText(views, id, fmt::format("{} /{}", area.dailyEntries - *left, area.dailyEntries), *left > 0,
                       kEntriesColor);
    }
}

void showStars(Views views, const Area& area, LitStar lit) {
    views.setVisible(kStars, area.kind == AreaKind::Stage);
    const int earned = LogicArea::getSingleton()->getAreaMaxStar(area.areaId);
    for (int star = 0; star < LogicArea::kMaxStars; ++star) {
        // With 2 stars earned, LitStar::Selected selects stars 0 and 1 and deselects the rest, and
        // LitStar::Normal does the reverse.
        views.setSelected(kFirstStar + star, (star < earned) == (lit == LitStar::Selected));
    }
}

} // namespace AreaDisplay
