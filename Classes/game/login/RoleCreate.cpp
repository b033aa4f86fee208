/*
 * Runs the window that makes a new role from a career and a name. Turning the carousel sets the
 * career through updatePlayerInfo, and the name is looked at when editing ends and again in full
 * when create is tapped. The request goes to LogicLogin, whose answer arrives through the
 * subscriptions: success leads into the game or back to the role choice, refusal to a message.
 */
#include "game/login/RoleCreate.h"

#include "data/Tables.h"
#include "data/records/HeroRecords.h"
#include "engine/action/Actions.h"
#include "game/common/LoadingDialog.h"
#include "game/common/RoleNames.h"
#include "game/login/LoginCommon.h"
#include "logic/logicLogin/LogicLogin.h"
#include "util/CommonTexts.h"
#include "util/SoundManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace {

constexpr int kLayout = 10000125;
enum Text { kNoFreeNameText = 40050, kEmptyNameText = 40158, kLongNameText = 40159 };

// Counts bytes, not characters. Of characters that take three bytes in UTF-8, seven fit with 21
// bytes, while eight make 24 and are too long.
constexpr int kMaxNameBytes = 22;

constexpr float kPanelDropSeconds = 0.35f;
constexpr int kPanelSound = 69;
constexpr float kDescriptionFadeSeconds = 1;

const ModuleRegistration<RoleCreate> registration(MODULE_ROLE_CREATE);

// The text that says why no role of that name can be asked for.
std::optional<int> objectionTo(std::string_view name) {
    // The first objection wins, so only one message is shown for a name that fails several tests.
    if (name.empty()) {
        return kEmptyNameText;
    }
    if (std::ssize(name) > kMaxNameBytes) {
        return kLongNameText;
    }
    if (isForbiddenName(name)) {
        return login::kBadNameText;
    }
    if (login::roleCount() >= login::kMaxRoles) {
        return login::kRolesFullText;
    }
    return std::nullopt;
}

void onNamesChecked(const RollNameArg& names) {
    if (names.firstUsable < 0) {
        toastText(kNoFreeNameText);
    }
}

} // namespace

RoleCreate::RoleCreate() : GameWindow(login::withRoleAtlas(kLayout), kPlain) {
    login::decorateHall(*this);
    onTap(kCreate, [this] { create(); });
    onTap(kBack, [this] { backToChoice(); });
    if (auto* carousel = get<RoleSpin>(kCarousel)) {
        carousel->setListener(this);
    }
    if (auto* entry = get<EditTextView>(kName)) {
        entry->setMaxLength(kMaxNameBytes);
        entry->setOnEditListener(this);
    }
    // Shows the carousel's starting career at once, so m_career is set even if the player never
    // turns it.
    updatePlayerInfo(kPlayableCareers[RoleSpin::kFirstSelected]);

    LogicLogin* logic = LogicLogin::getSingleton();
    subscribe(logic, LogicLogin::kRoleCreated, [this] { onCreated(); });
    subscribe(logic, LogicLogin::kRoleCreateFailed,
              [](const RoleCreateArg& refusal) { login::reportRefusedRole(refusal); });
    subscribe(logic, LogicLogin::kNamesChecked, [](const RollNameArg& names) { onNamesChecked(names); });
}

void RoleCreate::onOpen() {
    GameWindow::onOpen();
    // Without roles there is nothing to go back to.
    setVisible(kBack, login::roleCount() > 0);
    playAnim();
}

// The layout has the panel just above the screen.
void RoleCreate::playAnim() const {
    View* panel = get(kCareerPanel);
    // A top margin of zero means the panel has already come down, so opening the window again does
    // not repeat the drop.
    if (!panel || panel->getLayoutParams().margin.top == 0) {
        return;
    }
    // Read before the margin changes, as the start of the movement. From 700 with a drop of 300,
    // the panel is at 550 when done is 0.5 and at 400 when it is 1.
    const engine::Point from = panel->getNode()->getPosition();
    const float drop = panel->getHeight();
    panel->getLayoutParams().margin.top = 0;
    // From fixed points, because a layout pass may put the panel in its place at any time.
    panel->runAction(engine::easeBackOut(engine::tween(
        kPanelDropSeconds, [from, drop](engine::Node& node, float done) { node.setPositionY(from.y - drop * done); })));
    SoundManager::instance()->playEffectByID(kPanelSound);
}

void RoleCreate::onSelected(RoleSpin*, int position) {
    // The position is used as an index unchecked, so the carousel must keep to the range of
    // kPlayableCareers.
    updatePlayerInfo(kPlayableCareers[position]);
}

void RoleCreate::updatePlayerInfo(EDT_CAREER career) {
    // Stored before the early return, so create sends the right career even if its row or the
    // description view is missing.
    m_career = career;
    const auto* row = findRow<CDatasetCareerData>(career);
    View* description = get(kDescription);
    if (!row || !description) {
        return;
    }
    setText(kDescription, fmt::format("||3c1603||{}||3c1603||", row->description));
    // Quick turns of the carousel would otherwise leave several fades running on one view.
    description->stopAllActions();
    description->runAction(engine::fadeIn(kDescriptionFadeSeconds));
    login::showCareerPictures(*this, career);
}

// A forbidden name is cleared entirely; any other is only shortened. Emptiness and length in bytes
// are left to create.
void RoleCreate::onEditModeEnd(EditTextView* entry) {
    if (isForbiddenName(entry->getText())) {
        entry->setText("");
        toastText(login::kBadNameText);
    } else {
        entry->setText(StringUtil::subUTF8ByUTF8Size(entry->getText(), kMaxNameCharacters));
    }
}

void RoleCreate::create() const {
    const std::string name = getText(kName);
    if (const auto objection = objectionTo(name)) {
        return toastText(*objection);
    }
    LogicLogin::getSingleton()->requestRoleCreate(m_career, name);
    // Stays up until onCreated or login::reportRefusedRole hides it.
    LoadingDialogManager::getInstance()->showDialog();
}

void RoleCreate::onCreated() {
    LoadingDialogManager::getInstance()->hideDialog();
    // A count of one means the new role is the account's only one, so there is no choice to make
    // and the game is entered directly.
    if (login::roleCount() == 1) {
        login::enterWithFirstRole();
    } else {
        backToChoice();
    }
}

void RoleCreate::backToChoice() {
    open(MODULE_ROLE_CHOSE);
    close();
}
