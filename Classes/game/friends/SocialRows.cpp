/*
 * Turns the separate lists of FriendLogic into one row type for the windows that show players, and
 * opens or closes the properties window for a role. Every call builds a new vector, so callers
 * must ask again to see later changes.
 */
#include "game/friends/SocialRows.h"

#include "logic/logicProp/PropertiesLogic.h"
#include "scene/ModuleBase.h"
#include "scene/ModuleManager.h"
#include "util/CommonTexts.h"

#include <fmt/format.h>

namespace {
constexpr int kLevelText = 30028;

// Works for any sized list whose entries have a card and an online number; any number but 0 counts
// as online.
template <class List>
std::vector<SocialRow> rowsOf(const List& list) {
    std::vector<SocialRow> rows;
    rows.reserve(list.size());
    for (const auto& entry : list) {
        rows.push_back({entry.card, entry.online != 0});
    }
    return rows;
}

// A row for every nearby id; one whose player has not reached the scene yet is offline and has only its id.
std::vector<SocialRow> rowsNearby() {
    std::vector<SocialRow> rows;
    for (const std::uint64_t roleId : FriendLogic::getSingleton()->aroundIds) {
        const auto card = FriendLogic::cardOfPlayerInView(roleId);
        rows.push_back({card.value_or(RoleNameCard{.roleId = roleId}), card.has_value()});
    }
    return rows;
}
} // namespace

std::vector<SocialRow> socialRows(FriednsViewType list) {
    const FriendLogic& logic = *FriendLogic::getSingleton();
    switch (list) {
    case kFriendsView: return rowsOf(logic.friends);
    case kAroundView: return rowsNearby();
    // Already made of SocialRow, so it is copied out without conversion.
    case kRecentView: return logic.recentContacts;
    case kBlacklistView: return rowsOf(logic.blacklist);
    default: return {};
    }
}

std::string describeRole(const RoleNameCard& card) {
    const std::string_view signature = card.signature.view();
    // The space before the signature is left out with it, so a player without one reads "Name
    // (Level 12)".
    return fmt::format("{} ({} {}{}{})", card.name.view(), clientText(kLevelText), card.level.get(),
                       signature.empty() ? "" : " ", signature);
}

void showRoleProperties(std::uint64_t roleId) {
    // The role is stored first, since open() is given nothing but the module id.
    PropertiesLogic::getSingleton()->setPropRoleID(roleId, PropertiesLogic::kQueryOtherRole);
    ModuleBase::open(MODULE_PROPERTIES);
}

void closeRoleProperties() {
    ModuleManager::getSingleton()->closeModule(MODULE_PROPERTIES);
}
