// What the windows about other players share: FriendLogic's lists in one form, and the way to a role's properties.
#pragma once

#include "logic/logicFriend/FriendLogic.h"

#include <string>
#include <vector>

inline constexpr int kSocialPortraitSize = 1;

// Each is also the id of its tab.
enum FriednsViewType { kFriendsView = 1, kAroundView, kRecentView, kBlacklistView, kSearchView };

// A copy, so a row stays the player that it shows while the lists sort and shrink.
using SocialRow = FriendLogic::RecentContacts;

// Empty for the search, whose result is its window's own. Nearby rows are online while their player is in the scene.
std::vector<SocialRow> socialRows(FriednsViewType list);
// "Name (Level 12 signature)"
std::string describeRole(const RoleNameCard& card);

void showRoleProperties(std::uint64_t roleId);
void closeRoleProperties();
