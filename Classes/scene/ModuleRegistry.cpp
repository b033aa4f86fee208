/*
 * Keeps two arrays indexed by window id: the fixed texts, and the factories that registrations
 * fill in. Registration objects in the windows' own source files call add, and later a window is
 * looked up by id with find, or by its text with idOf first. Lookups by id pass through isWindow,
 * so an id outside the table ends at a null factory or at the text of MODULE_NULL instead of
 * reading past an array.
 */
#include "scene/ModuleRegistry.h"

#include "util/Assert.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// By id. Tables name windows by these texts.
constexpr auto kNames = std::to_array<std::string_view>({
    "MODULE_NULL",
    "MODULE_BACKPACK",
    "MODULE_PROP_CHECK",
    "MODULE_MY_TEAM",
    "MODULE_NEARBY_TEAM",
    "MODULE_CREATE_TEAM",
    "MODULE_SEARCH_TEAMS",
    "MODULE_SELECT_BATTLE",
    "MODULE_INVITE_JOIN_TEAM",
    "MODULE_LOGIN",
    "MODULE_SER_CHOSE",
    "MODULE_ROLE_CREATE",
    "MODULE_ROLE_CHOSE",
    "MODULE_CHAT",
    "MODULE_PRIVATE_CHAT",
    "MODULE_SHOW_ITEM",
    "MODULE_FRIENDS",
    "MODULE_MAIL",
    "MODULE_FRIENDSLIST",
    "MODULE_SKILL",
    "MODULE_AREA",
    "MODULE_WORLDMAP",
    "MODULE_PROPERTIES",
    "MODULE_COMMODITY",
    "MODULE_INDENTIFY",
    "MODULE_RASE_STAR",
    "MODULE_ASKBOX",
    "MODULE_NPCTASK",
    "MODULE_PHIZ",
    "MODULE_TASK",
    "MODULE_GUILD",
    "MODULE_GUILDCREATE",
    "MODULE_GUILDPLAN",
    "MODULE_GUILD_CONTRIBUTE",
    "MODULE_GUILD_EXCHANGE_SHOP",
    "MODULE_BATTLE_REZULT",
    "MODULE_RANK",
    "MODULE_NPC_SHOP",
    "MODULE_THEATER",
    "MODULE_AUCTION",
    "MODULE_GM",
    "MODULE_ATHLETICS",
    "MODULE_PVP_RESULT",
    "MODULE_TITLE",
    "MODULE_VIP",
    "MODULE_SYSCFG",
    "MODULE_LIVENESS",
    "MODULE_TOWER",
    "MODULE_AREAFAILED",
    "MODULE_GUIDE",
    "MODULE_PRIVILEGE",
    "MODULE_DIALOG_BATTLE_END",
    "MODULE_GAIN_PROP_EFFECT",
    "MODULE_ACTIVITY",
    "MODULE_GRANT",
    "MODULE_GEM",
    "MODULE_BULK_SELL",
    "MODULE_TOWER_PASS",
    "MODULE_BATTLE_FAIL_REMIND",
    "MODULE_PET",
    "MODULE_FEED_PET",
    "MODULE_EFFCET_GAMEWIN",
    "MODULE_EFFCET_PET_EAT",
    "MODULE_OPERATION",
    "MODULE_FIRSTPLAY",
    "MODULE_FIGHT_CHANGE",
    "MODULE_AREALIST_ITEMINFO",
    "MODULE_AREALIST_SWEEP",
    "MODULE_FIRST_RECHARGE",
    "MODULE_QUICK_BUY",
    "MODULE_DAILY_SIGN_IN",
    "MODULE_MALL",
    "MODULE_QUICK_BUY_GOLD",
    "MODULE_MONTH_CARD_REWARD",
    "MODULE_MONTH_CARD_PAY",
    "MODULE_GAME_COMPANY",
    "MODULE_LINKOFFER",
    "MODULE_ACCOUNT_PLATFORM",
    "MODULE_WASH_REFINE",
    "MODULE_LEAGUE_RANK",
    "MODULE_EXPEDITION_BARRIER",
    "MODULE_EXPEDITION_PERSONAL_RESULT",
    "MODULE_LAST_WEEK_SCORE",
    "MODULE_EXPEDITION_BARRIER_INFO",
    "MODULE_EXPEDITION_BARRIER_REWARD",
    "MODULE_EXPEDITION_SUCCEED",
    "MODULE_EXPEDITION_FAIL",
    "MODULE_FASHION",
    "MODULE_RULE_DESCRIPTION",
    "MODULE_CHANGE_ROLE_NAME",
    "MODULE_DIVINE_STAR",
    "MODULE_EXCHANGE_STAR",
    "MODULE_SWALLOW_STAR",
    "MODULE_SWALLOW_EXP_STAR",
    "MODULE_SHOW_STAR",
});
// A text's position is its id, so a new text must go in where its enumerator stands. This catches
// a list that is too long or too short, but not two texts that have changed places.
static_assert(kNames.size() == MODULE_SHOW_STAR + 1);

// Constant-initialised, so that it is ready before any registration runs.
constinit std::array<ModuleRegistry::Factory, kNames.size()> factories{};

// MODULE_NULL is refused too, so its slot never gets a factory. The cast is needed because
// std::cmp_less takes integers and no enums.
bool isWindow(ModuleID id) {
    return id > MODULE_NULL && std::cmp_less(static_cast<int>(id), kNames.size());
}

} // namespace

// The last registration for an id replaces any earlier one. The order of static initialisation
// across source files is not fixed, so each window needs an id of its own.
void ModuleRegistry::add(ModuleID id, Factory factory) {
    GAME_ASSERT(isWindow(id));
    // Tested again because execution goes on after a failed assertion.
    if (isWindow(id)) {
        factories[id] = factory;
    }
}

// Null also for a valid id whose window has not registered, so check the result before calling it.
ModuleRegistry::Factory ModuleRegistry::find(ModuleID id) {
    return isWindow(id) ? factories[id] : nullptr;
}

std::string_view ModuleRegistry::nameOf(ModuleID id) {
    return kNames[isWindow(id) ? id : MODULE_NULL];
}

// Compares whole texts, case included. "MODULE_BACKPACK" is found at position 1 and so gives the
// id 1.
ModuleID ModuleRegistry::idOf(std::string_view name) {
    const auto found = std::ranges::find(kNames, name);
    return found != kNames.end() ? static_cast<ModuleID>(found - kNames.begin()) : MODULE_NULL;
}
