// What the four login windows share: texts, requests, the spinner, and the look of the two role windows.
#pragma once

#include "game/common/Views.h"
#include "net/Codes.h"

struct RoleCreateArg;

namespace login {

enum Text {
    kRolesFullText = 40047,
    kBadNameText = 40049,
    kNameTakenText = 40156,
    kLoginServerLostText = 60003,
    kGameServerFailedText = 60004,
    kAccountRefusedText = 60030,
};

inline constexpr int kMaxRoles = 7;

int roleCount();
// Drops the present connection, and lets the last group or the recommended one choose a line.
void logInAnywhere();
void enterWithFirstRole();
void reportRefusedRole(const RoleCreateArg& refusal);

// Unlike the shared spinner, this one never gives up.
void showWaitDialog();
void dismissWaitDialog();

// Loads the role windows' atlas and hands the id on, for a window that is about to inflate that layout.
int withRoleAtlas(int layoutId);
// Brings the hall behind a role window to life. A layout may leave out any of its views.
void decorateHall(Views window);
// The career's emblem, figures and difficulty, as far as the window has views for them.
void showCareerPictures(Views window, EDT_CAREER career);

} // namespace login
