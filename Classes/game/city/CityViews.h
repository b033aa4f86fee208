// The view ids of the town's HUD, and the small things that its panes all do. The slots' ids are in SlotMarks.h.
#pragma once

#include "app/ModuleID.h"
#include "game/common/Views.h"

#include <string_view>

class ImageView;

namespace city {

enum ViewId {
    kHeroHead = 1,
    kSpare = 2,
    kNavigation = 8,
    kMenuSwitch = 11,
    kChatNotice = 12,
    kTeamNotice = 13,
    kFriendNotice = 14,
    kUnreadNotice = 15,
    kChatTicker = 16,
    kServerLine = 20,
    kVip = 21,
    kTaskNotice = 22,
    kClock = 23,
    kCompensationNotice = 24,
    kFace = 100,
    kExperienceRing = 101,
    kLevel = 103,
    kVipLevel = 211,
    kRudder = 900,
    kMenuPanel = 1100,
    kMenuDot = 1102,
    kCover = 1800,
    kBanner = 1801,
    kSwitchCentre = 2000,
    kSwitchTopLeft = 2001,
    kSwitchBottomLeft = 2002,
    kSwitchTopRight = 2003,
    kSwitchBottomRight = 2004,
    kUnlockFlyer = 4000,
    kUnlockSparks = 4001,
    kUnlockIcon = 4002,
    kMailHighlight = 4100,
    kPetButton = 10000,
    kPetHead = 10001,
    kPetFrame = 10002,
    kPetHighlight = 10010,
};

// Deletes the children of a holder, if the layout has it.
void emptyHolder(Views views, int id);
// Has `view` fill the holder, and reach beyond it by `overhang` design pixels.
void fillHolder(Views views, int id, View* view, float overhang = 0);
// The picture with a band of light that sweeps across it.
void showShining(ImageView* view, std::string_view path);

// The hero has recharged and collected the gift for it.
bool isFirstRechargeOver();

} // namespace city
