/*
 * Runs the window in which a role is picked, entered, deleted or restored. The choice is held as a
 * list index together with a role id: opening and tapping set both through select, while a
 * deletion lets followChosenRole find the index again from the id. After each such change
 * initPlayer redraws the texts, buttons, figure and rows from the chosen role. Requests go to
 * LogicLogin, and its notices of deletion and restoring come back through the subscriptions made
 * in the constructor.
 */
#include "game/login/RoleChose.h"

#include "app/DisplayManager.h"
#include "app/ui/widget/NodeHostView.h"
#include "app/ui/widget/TimerView.h"
#include "battle/BattleWeapon.h"
#include "data/Tables.h"
#include "data/records/HeroRecords.h"
#include "game/common/RoleFigure.h"
#include "game/login/LoginCommon.h"
#include "landbattle/LandShadow.h"
#include "landbattle/entity/LandPlayer.h"
#include "logic/logicLogin/LogicLogin.h"
#include "util/CommonTexts.h"
#include "util/SoundManager.h"
#include "util/TimeUtil.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kLayout = 10000126;
constexpr int kRowLayout = 10000127;

enum RowViewId {
    kRowName = 10001,
    kRowLevel = 10002,
    kRowPlate = 10003,
    kRowCountdown = 10006,
    kRowSelection = 10007,
    kRowNewRole = 10008,
    kRowCountdownIcon = 100061,
    kRowCountdownCaption = 100062,
};

enum Text { kNoRoleText = 40051, kLastRoleText = 40052, kDeleteQuestion = 40053, kLevelAndCareerText = 40193 };

constexpr engine::Color3B kUnselectedColor{198, 156, 106};
constexpr engine::Color3B kDeletedColor{139, 139, 139};
constexpr float kLevelTop = 45;
// Ten units higher than the usual 45, which leaves room for the countdown in the row of a role
// awaiting deletion.
constexpr float kLevelTopAboveCountdown = 35;
constexpr float kFigureScale = 1.3f;
constexpr float kFigureFloor = 1.0f / 20;
constexpr std::uint8_t kDeletedOpacity = 125;
// Seven days, or 604800 seconds, counted from the role's deleteTime.
constexpr std::int64_t kRestoreSeconds = 7 * 24 * 3600;
constexpr int kRowSound = 57;

const ModuleRegistration<RoleChose> registration(MODULE_ROLE_CHOSE);

// Gives null for any position outside the list, including the initial -1 and the rows below the
// last role. The pointer leads into the logic's own list, so fetch it anew after the list may have
// changed instead of storing it.
const RoleListInfo* roleAt(int position) {
    const auto& roles = LogicLogin::getSingleton()->getRoleList();
    return position >= 0 && position < std::ssize(roles) ? &roles[position] : nullptr;
}

// A deleteTime of zero means that no deletion is pending. Also serves as the projection when
// confirmDelete counts roles.
bool awaitsDeletion(const RoleListInfo& role) {
    return role.summary.deleteTime != 0;
}

std::string levelTextOf(const RoleListInfo& role) {
    const auto* career = findRow<CDatasetCareerData>(role.summary.career);
    return clientText(kLevelAndCareerText, role.summary.level, career ? career->name : "");
}

void fillRoleRow(Views row, const RoleListInfo& role, bool selected) {
    const bool deleted = awaitsDeletion(role);
    if (View* level = row.get(kRowLevel)) {
        // Set in both cases, so that filling a row again after a restore moves the level back from
        // 35 to 45.
        level->getLayoutParams().margin.top = (deleted ? kLevelTopAboveCountdown : kLevelTop) * displayScale();
    }
    row.setText(kRowName, role.summary.name);
    row.setText(kRowLevel, levelTextOf(role));
    for (const int text : {kRowName, kRowLevel}) {
        row.setTextColor(text, deleted ? kDeletedColor : selected ? engine::kWhite : kUnselectedColor);
    }
    if (auto* countdown = deleted ? row.get<TimerView>(kRowCountdown) : nullptr) {
        const auto now = static_cast<std::int64_t>(TimeUtil::getSystemMilliSecond() / 1000);
        // The seconds left for restoring, with the clock's milliseconds first brought to seconds.
        // A role deleted 86400 seconds ago has 604800 - 86400 = 518400 left.
        countdown->setLastTime(static_cast<int>(role.summary.deleteTime + kRestoreSeconds - now));
    }
}

} // namespace

RoleChose::RoleChose() : GameWindow(login::withRoleAtlas(kLayout), kPlain) {
    login::decorateHall(*this);
    onTap(kEnter, [this] { startGame(); });
    onTap(kDelete, [this] { delRole(); });
    onTap(kRestore, [this] { restoreRole(); });
    // There are at least seven rows. With three roles, rows 0 to 2 show them, row 3 offers a new
    // role, and rows 4 to 6 stay blank with their plates disabled.
    setItems(
        kRoleList, kRowLayout, [] { return std::max(login::roleCount(), login::kMaxRoles); },
        [this](Views row, int position) { fillRow(row, position); });
    onItemTap(kRoleList, [this](int position) { onItemClick(position); });

    subscribe(LogicLogin::getSingleton(), LogicLogin::kRoleDeleted, [this] {
        // Must precede initPlayer, which reads the role through the index and would otherwise show
        // whichever role has moved to the old position.
        followChosenRole();
        initPlayer();
    });
    subscribe(LogicLogin::getSingleton(), LogicLogin::kRoleRestored, [this] { initPlayer(); });
}

void RoleChose::onOpen() {
    GameWindow::onOpen();
    // Without roles the index stays -1, so selectedRole gives null and the button handlers have no
    // role to act on.
    if (login::roleCount() > 0) {
        select(0);
        initPlayer();
    }
}

void RoleChose::select(int position) {
    m_selectedIndex = position;
    const RoleListInfo* role = roleAt(position);
    m_selectedRoleId = role ? role->summary.roleId.get() : 0;
}

// Moves the index to wherever the remembered id now stands: if the chosen role was at 0 and sorts
// to 2, the index becomes 2. An id that is not found leaves the index unchanged.
void RoleChose::followChosenRole() {
    const auto& roles = LogicLogin::getSingleton()->getRoleList();
    const auto chosen = std::ranges::find(roles, m_selectedRoleId, [](const RoleListInfo& role) {
        return static_cast<std::uint64_t>(role.summary.roleId);
    });
    if (chosen != roles.end()) {
        m_selectedIndex = static_cast<int>(chosen - roles.begin());
    }
}

const RoleListInfo* RoleChose::selectedRole() const {
    return roleAt(m_selectedIndex);
}

void RoleChose::fillRow(Views row, int position) const {
    const RoleListInfo* role = roleAt(position);
    // The row right after the last role. With seven or more roles there are only as many rows as
    // roles, so none matches and the offer disappears.
    const bool offersNewRole = position == login::roleCount();
    row.setEnabled(kRowPlate, role || offersNewRole);
    row.setVisible(kRowNewRole, offersNewRole);
    row.setVisible(kRowSelection, role && position == m_selectedIndex);
    for (const int id : {kRowName, kRowLevel}) {
        row.setVisible(id, role != nullptr);
    }
    for (const int id : {kRowCountdown, kRowCountdownIcon, kRowCountdownCaption}) {
        row.setVisible(id, role && awaitsDeletion(*role));
    }
    if (role) {
        fillRoleRow(row, *role, position == m_selectedIndex);
    }
}

void RoleChose::onItemClick(int position) {
    SoundManager::instance()->playEffectByID(kRowSound);
    // The same test as in fillRow, so the row that shows the offer is the one that opens role
    // creation. Blank rows fall through both branches.
    if (position == login::roleCount()) {
        createRole();
    } else if (roleAt(position)) {
        select(position);
        initPlayer();
    }
}

// Redraws everything that depends on the choice. A role awaiting deletion is greyed, cannot be
// entered, and has the restore button in place of the delete button.
void RoleChose::initPlayer() {
    const RoleListInfo* role = selectedRole();
    if (!role) {
        return;
    }
    const bool deleted = awaitsDeletion(*role);
    setText(kName, role->summary.name);
    setText(kLevel, levelTextOf(*role));
    for (const int text : {kName, kLevel, kDeletionNote}) {
        setTextColor(text, deleted ? kDeletedColor : engine::kWhite);
    }
    setVisible(kDeletionNote, deleted);
    setVisible(kRestore, deleted);
    setVisible(kDelete, !deleted);
    setEnabled(kEnter, !deleted);
    showFigure(*role);
    login::showCareerPictures(*this, role->summary.career);
    // Fills the rows again, which moves the selection mark to the current index.
    refreshList(kRoleList);
}

// Builds a new figure on each call and hands it to the stage as its content. A layout without the
// stage simply shows no figure.
void RoleChose::showFigure(const RoleListInfo& role) {
    auto* stage = get<NodeHostView>(kFigure);
    if (!stage) {
        return;
    }
    const auto weaponId = static_cast<int>(role.weapon.equipTypeId);
    const auto figure = engine::makeRef<RoleFigure>(role.summary.career.get(), weaponId, role.fashionId.get());
    BattleWeapon* weapon = figure->getWeaponEntity();
    weapon->setEfxVisible(
        LandPlayer::updateWeaponColor(weapon, weaponId, static_cast<int>(role.weapon.intensifyLevel)));
    figure->greet();

    // By its layout's size, since the window may be opened before the scene has been laid out.
    const LayoutParams& box = stage->getLayoutParams();
    // Centred, with its origin a twentieth of the height above the bottom. A stage of 300 by 400
    // at scale 2 gives (75, 10).
    figure->setPosition(engine::Point(box.width / 2, box.height * kFigureFloor) / displayScale());
    figure->setScale(kFigureScale);
    if (awaitsDeletion(role)) {
        figure->setOpacity(kDeletedOpacity);
    }
    stage->setContent(figure);
    ShadowMgr::getInstance()->correctShadow();
}

// Does not test for a pending deletion itself; it relies on initPlayer having disabled the enter
// button for such a role.
void RoleChose::startGame() {
    const RoleListInfo* role = selectedRole();
    if (!role) {
        return toastText(kNoRoleText);
    }
    LogicLogin::getSingleton()->requestEnterGame(role->summary.roleId);
    login::showWaitDialog();
}

void RoleChose::createRole() {
    if (login::roleCount() == 0 || login::roleCount() >= login::kMaxRoles) {
        return toastText(login::kRolesFullText);
    }
    open(MODULE_ROLE_CREATE);
    close();
}

void RoleChose::delRole() {
    if (!selectedRole()) {
        return toastText(kNoRoleText);
    }
    // Nothing is requested yet; the request is left to confirmDelete, which runs when the question
    // is answered with the right button.
    ask({.message = clientText(kDeleteQuestion), .right = {{.action = [this] { confirmDelete(); }, .green = true}}});
}

void RoleChose::confirmDelete() {
    LogicLogin* logic = LogicLogin::getSingleton();
    // Counts the roles with no deletion pending, and at least one must remain. Of three roles with
    // two already awaiting deletion the count is 1, so the request is refused.
    if (std::ranges::count(logic->getRoleList(), false, awaitsDeletion) < 2) {
        toastText(kLastRoleText);
    } else if (const RoleListInfo* role = selectedRole()) {
        logic->requestRoleDelete(role->summary.roleId);
    }
}

void RoleChose::restoreRole() {
    // The window changes only when kRoleRestored arrives and initPlayer runs again.
    if (const RoleListInfo* role = selectedRole()) {
        LogicLogin::getSingleton()->requestRestoreRole(role->summary.roleId);
    }
}
