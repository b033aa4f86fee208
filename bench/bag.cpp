// Opening the bag's windows on the veteran's full bag, from the call to the end of the first frame drawn.
#include "bench/TimedGame.h"
#include "game/backpack/PropOperateView.h"
#include "game/commodity/GameCommodity.h"
#include "game/common/PriceCheck.h"
#include "game/tips/PropTips.h"
#include "logic/logicProp/LogicProp.h"
#include "logic/logicProp/PropertiesLogic.h"
#include "scene/ModuleManager.h"
#include "util/PropUtil.h"

#include <cstdlib>
#include <fmt/core.h>

namespace {

// An odd number, so that one time stands exactly in the middle: index 10 of 21 after sorting.
constexpr int kOpenings = 21;

void compareTwoPieces() {
    // The list must not be empty, as front and back are taken unchecked. With a single piece, it
    // would be compared with itself.
    const std::vector<EquipSaveInfo>& pieces = LogicProp::getSingleton()->getEquips();
    PropOperateView::show(kPropsEquip, pieces.front().uid, pieces.back().uid);
}

void showHeroProperties() {
    PropertiesLogic::getSingleton()->setPropRoleID(LogicHeroData::getSingleton()->roleId, PropertiesLogic::kQueryHero);
    ModuleBase::open(MODULE_PROPERTIES);
}

// The lambdas capture nothing, so they convert to plain function pointers. The windows open in
// this order in one game, and what an entry changes there carries over to the next.
constexpr std::pair<const char*, void (*)()> kWindows[] = {
    {"the backpack", [] { ModuleBase::open(MODULE_BACKPACK); }},
    {"two pieces side by side", compareTwoPieces},
    {"a piece's tips", [] { PropTips::show(LogicProp::getSingleton()->getEquips().back()); }},
    {"the gold purchase", [] { ModuleBase::open(MODULE_QUICK_BUY_GOLD); }},
    {"the stamina offer", offerStamina},
    {"a gain's burst", [] { PropUtil::showGainMoneyEffect(kAttrGold, 1); }},
    {"a change of fight power", [] { PropUtil::showFightChangeEffect(1); }},
    {"the bulk sale", [] { ModuleBase::open(MODULE_BULK_SELL); }},
    {"the hero's properties", showHeroProperties},
    {"the picker",
     [] { ModuleBase::open<GameCommodity>(MODULE_COMMODITY)->setUseMode(GameCommodity::CommodityUseMode::All); }},
};

// The median leaves out the first opening, which loads the pictures.
double millisecondsToOpen(TimedGame& game, void (*open)()) {
    std::vector<double> times;
    for (int i = 0; i < kOpenings; ++i) {
        const double start = TimedGame::cpuMilliseconds();
        open();
        const double call = TimedGame::cpuMilliseconds() - start;
        // The call is timed apart because measure counts from its own frame start. A call of 2 ms
        // and a frame of 3.5 ms are stored as 5.5.
        times.push_back(call + game.measure(1, [](int) {}).mean);
        // Closing the windows and letting a second of the game pass both happen off the clock,
        // before the next opening.
        ModuleManager::getSingleton()->closeAll();
        game.stepSeconds(1);
    }
    std::ranges::sort(times);
    return times[times.size() / 2];
}

} // namespace

int main() {
    TimedGame game;
    if (!game.enterTown(game.veteran())) {
        return EXIT_FAILURE;
    }
    for (const auto& [name, open] : kWindows) {
        // The budget is only printed; a slower window doesn't change the exit code.
        fmt::print("opening {}: {:.2f} ms; budget 10\n", name, millisecondsToOpen(game, open));
    }
}
