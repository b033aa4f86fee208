// Opening the town's windows as the veteran, whose bag is full, from the call to the end of the first frame drawn.
#include "bench/TimedGame.h"
#include "game/backpack/PropOperateView.h"
#include "game/commodity/GameCommodity.h"
#include "game/common/PriceCheck.h"
#include "game/forge/EquipWashRefine.h"
#include "game/forge/ForgeWindow.h"
#include "game/tips/PropTips.h"
#include "logic/logicProp/LogicProp.h"
#include "logic/logicProp/PropUtil.h"
#include "logic/logicProp/PropertiesLogic.h"
#include "scene/ModuleManager.h"

#include <cstdlib>
#include <fmt/core.h>
#include <functional>

namespace {

// Two tables supply the work: kWindows pairs a label with a function for whatever needs
// preparation, and kPlainWindows lists modules that open by their id alone. main() passes both
// through millisecondsToOpen(), which opens, times, closes and lets the game run on before the
// next attempt. All of it happens in one game, entered once. The odd number of openings gives the
// median a true middle: ten times lie on either side of it.
constexpr int kOpenings = 21;

// Takes the first and the last piece of the list, so the list must not be empty; the two differ as
// soon as it holds two.
void compareTwoPieces() {
    const std::vector<EquipSaveInfo>& pieces = LogicProp::getSingleton()->getEquips();
    PropOperateView::show(kPropsEquip, pieces.front().uid, pieces.back().uid);
}

// The best piece, as the bag's item dialog hands it over.
template <class Forge>
void openForge(ModuleID window) {
    const EquipSaveInfo& piece = LogicProp::getSingleton()->getEquips().back();
    // The piece is handed over within the timed call, so filling the forge is part of the cost of
    // opening it. ForgeWindow serves two module ids, which is why the id is passed separately from
    // the type.
    ModuleBase::open<Forge>(window)->setEquipGrid(EquipmentGrid(piece));
}

void showHeroProperties() {
    // The role is chosen before the window opens, because the call that opens it carries only the
    // module's id.
    PropertiesLogic::getSingleton()->setPropRoleID(LogicHeroData::getSingleton()->roleId, PropertiesLogic::kQueryHero);
    ModuleBase::open(MODULE_PROPERTIES);
}

// The lambdas capture nothing, so they convert to plain function pointers and the table can be
// constexpr. Some entries show an effect or a tip rather than open a module, and they are timed in
// the same way.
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
    {"the intensify", [] { openForge<ForgeWindow>(MODULE_INDENTIFY); }},
    {"the rise of stars", [] { openForge<ForgeWindow>(MODULE_RASE_STAR); }},
    {"the wash", [] { openForge<EquipWashRefine>(MODULE_WASH_REFINE); }},
    {"the picker",
     [] { ModuleBase::open<GameCommodity>(MODULE_COMMODITY)->setUseMode(GameCommodity::CommodityUseMode::All); }},
};

// Those that need nothing handed to them.
constexpr ModuleID kPlainWindows[] = {MODULE_NEARBY_TEAM,
                                      MODULE_CREATE_TEAM,
                                      MODULE_SELECT_BATTLE,
                                      MODULE_CHAT,
                                      MODULE_PHIZ,
                                      MODULE_FRIENDS,
                                      MODULE_FRIENDSLIST,
                                      MODULE_MAIL,
                                      MODULE_SKILL,
                                      MODULE_WORLDMAP,
                                      MODULE_TASK,
                                      MODULE_GUILD,
                                      MODULE_GUILDPLAN,
                                      MODULE_GUILD_CONTRIBUTE,
                                      MODULE_GUILD_EXCHANGE_SHOP,
                                      MODULE_RANK,
                                      MODULE_GM,
                                      MODULE_ATHLETICS,
                                      MODULE_TITLE,
                                      MODULE_VIP,
                                      MODULE_SYSCFG,
                                      MODULE_LIVENESS,
                                      MODULE_TOWER,
                                      MODULE_ACTIVITY,
                                      MODULE_GEM,
                                      MODULE_PET,
                                      MODULE_DAILY_SIGN_IN,
                                      MODULE_MALL,
                                      MODULE_EXPEDITION_BARRIER,
                                      MODULE_FASHION,
                                      MODULE_DIVINE_STAR,
                                      MODULE_EXCHANGE_STAR,
                                      MODULE_SWALLOW_STAR};

// The median leaves out the first opening, which loads the pictures.
double millisecondsToOpen(TimedGame& game, const std::function<void()>& open) {
    std::vector<double> times;
    for (int i = 0; i < kOpenings; ++i) {
        // Processor time rather than time on the clock, so a wait in which the process does no
        // work is not counted.
        const double start = TimedGame::cpuMilliseconds();
        open();
        const double call = TimedGame::cpuMilliseconds() - start;
        // The call and the first frame are added together, since work that opening puts off until
        // the frame is still felt as part of it. A call of 3 ms and a frame of 2 ms count as 5 ms.
        times.push_back(call + game.measure(1, [](int) {}).mean);
        // Closing and the second of play after it come after the time has been stored, so their
        // cost falls on no opening and the next one starts from a settled town.
        ModuleManager::getSingleton()->closeAll();
        game.stepSeconds(1);
    }
    std::ranges::sort(times);
    // Element 10 of the 21 sorted times. A single slow opening moves to the end and leaves the
    // answer nearly unchanged.
    return times[times.size() / 2];
}

} // namespace

int main() {
    TimedGame game;
    if (!game.enterTown(game.veteran())) {
        return EXIT_FAILURE;
    }
    // Each entry gets its own series of openings and its own median, printed as soon as it is
    // known.
    for (const auto& [name, open] : kWindows) {
        fmt::print("opening {}: {:.2f} ms; budget 10\n", name, millisecondsToOpen(game, open));
    }
    for (const ModuleID id : kPlainWindows) {
        // The id is captured by value, which makes a call with an argument fit the same
        // parameterless function that the table above supplies.
        fmt::print("opening {}: {:.2f} ms; budget 10\n", ModuleManager::getModuleName(id),
                   millisecondsToOpen(game, [id] { ModuleBase::open(id); }));
    }
}
