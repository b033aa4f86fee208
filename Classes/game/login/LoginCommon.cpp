/*
 * Gives the login windows a set of free functions that forward requests to the LogicLogin
 * singleton, keep a waiting dialog in the running scene and dress the role windows. The decorating
 * functions work on a Views handle and look views up by id, and decorateHall skips those that a
 * layout lacks. No state is kept here: the waiting dialog is found again through its number in the
 * running scene, and the roles are read afresh from LogicLogin on each call.
 */
#include "game/login/LoginCommon.h"

#include "app/DisplayManager.h"
#include "app/GameScene.h"
#include "app/GameSceneManager.h"
#include "app/ui/widget/NodeHostView.h"
#include "battle/BattleEntity.h"
#include "battle/action/AnimAction.h"
#include "engine/action/Actions.h"
#include "game/common/LoadingDialog.h"
#include "game/login/Scenery.h"
#include "logic/logicLogin/LogicLogin.h"
#include "logic/logicLogin/LoginLogicAccount.h"
#include "logic/logicRes/LogicRes.h"
#include "util/CommonTexts.h"
#include "util/PlistMgr.h"

#include <algorithm>
#include <utility>

namespace login {
namespace {

// Serves both as the type given to a new dialog and as the tag it is searched by, so both uses
// must keep the same number.
constexpr int kWaitDialogType = 50;

enum CareerViewId { kDataPicture = 101, kDifficultyPicture = 102, kEmblem = 104 };

struct CareerPictures {
    EDT_CAREER career;
    const char* data;
    const char* difficulty;
    const char* emblem;
};

// Searched by career in showCareerPictures. A career without a row here leaves the window with the
// pictures it had before.
constexpr CareerPictures kCareerPictures[] = {
    {kCareerFirst, "qmgui/login/guard_data.png", "qmgui/login/started_hard.png", "qmgui/login/guard_icon.png"},
    {kCareerSecond, "qmgui/login/fighter_data.png", "qmgui/login/started_easy.png", "qmgui/login/fighter_icon.png"},
    {kCareerThird, "qmgui/login/gungirl_data.png", "qmgui/login/started_normal.png", "qmgui/login/gungirl_icon.png"},
};

constexpr int kGlintEffect = 800007;
constexpr std::uint8_t kGlintOpacity = 125;
constexpr int kGlints[] = {7009, 7011, 7003, 7006};
// 7000, 7014, 7015 and 7016 also stand in kBackgrounds, so these views get a picture and pulse as
// well.
constexpr int kPulsingLights[] = {7002, 7005, 7008, 7010, 7007, 7001, 7004, 7000, 7014, 7015, 7016};
constexpr float kPulseSeconds = 1.5f;
// With the way that each sways first.
constexpr std::pair<int, float> kMists[] = {{7012, 30}, {7013, -30}};
enum WallViewId { kLeftWall = 70001, kRightWall = 70004 };

constexpr const char* kWallTop = "image:qmgui/login/wall_top.png";
constexpr const char* kWallCenter = "image:qmgui/login/wall_center.png";
constexpr const char* kDust = "particle:particle/login_dust.plist,1,1";
constexpr const char* kStars = "particle:particle/login_star.plist,1,1";
constexpr std::pair<int, const char*> kBackgrounds[] = {
    {7000, kWallTop}, {7014, kWallTop}, {7015, kWallCenter}, {7016, kWallCenter}, {70033, kDust},
    {70034, kStars},  {70035, kStars},  {70036, kStars},     {70037, kStars},
};

Dialog* findWaitDialog() {
    const GameScene* scene = GameSceneManager::getInstance()->getRunningScene();
    return scene ? scene->getDialogByTag(kWaitDialogType) : nullptr;
}

// Puts the effect at the middle of the host's top edge. Layout sizes are in scaled units and node
// positions are not, hence the division: a box of 200 by 100 at scale 2 gives the point (50, 50).
void addGlint(NodeHostView& host) {
    const LayoutParams& box = host.getLayoutParams();
    const auto glint = BattleEntity::create();
    glint->runAction(AnimAction::createLoopCActionByEffectID(kGlintEffect));
    glint->setAnchorPoint(engine::kAnchorCenter);
    glint->setPosition(box.width / 2 / displayScale(), box.height / displayScale());
    glint->setOpacity(kGlintOpacity);
    host.setContent(glint);
}

void animateLights(Views window) {
    using namespace engine;
    using scenery::thereAndBack;
    for (const int id : kPulsingLights) {
        if (View* light = window.find(id)) {
            light->runAction(repeatForever(thereAndBack(fadeIn(kPulseSeconds))));
        }
    }
    for (const auto& [id, sway] : kMists) {
        if (View* mist = window.find(id)) {
            // Each half returns to its start, so endless repeating causes no drift. Mist 7012 goes
            // 30 to the right and back, then 30 to the left and back; 7013 does the reverse.
            const ActionPtr swaying = sequence(thereAndBack(moveBy(1, {sway, 0})), thereAndBack(moveBy(1, {-sway, 0})));
            mist->runAction(repeatForever(spawn(thereAndBack(fadeOut(1)), swaying)));
        }
    }
}

// On a wide screen the walls stay beside the rest, in the middle.
void placeWalls(Views window) {
    // The width left over beside the scaled design area. With a window of 1200 and a scaled design
    // width of 960 it is 240, so each wall moves in by 120.
    const float spare =
        DisplayManager::getInstance()->getWindowSize().width - DisplayManager::kDesignSize.width * displayScale();
    if (View* wall = window.find(kLeftWall)) {
        wall->getLayoutParams().margin.left = spare / 2;
    }
    if (View* wall = window.find(kRightWall)) {
        wall->getLayoutParams().margin.right = spare / 2;
    }
}

} // namespace

int roleCount() {
    return static_cast<int>(LogicLogin::getSingleton()->getRoleList().size());
}

void logInAnywhere() {
    LogicLogin::getSingleton()->requestDisconnectGameServer(false);
    LogicLogin::getSingleton()->requestAutoToLoginServer(LoginLogicAccount::kNoGroup);
}

// Needs at least one role, since front() on an empty list is undefined. RoleCreate calls it when
// the count is exactly one.
void enterWithFirstRole() {
    LogicLogin* logic = LogicLogin::getSingleton();
    logic->requestEnterGame(logic->getRoleList().front().summary.roleId);
}

// Hides the shared spinner that RoleCreate::create put up. Any result other than kNameTaken is
// reported as a bad name.
void reportRefusedRole(const RoleCreateArg& refusal) {
    LoadingDialogManager::getInstance()->hideDialog();
    toastText(refusal.result == LogicLogin::kNameTaken ? kNameTakenText : kBadNameText);
}

void showWaitDialog() {
    GameScene* scene = GameSceneManager::getInstance()->getRunningScene();
    Dialog* dialog = findWaitDialog();
    // An existing dialog is shown again instead of adding a second one. Without a running scene
    // nothing happens.
    if (!dialog && scene) {
        dialog = new LoadingDialog(scene, false);
        dialog->setType(kWaitDialogType);
    }
    if (dialog) {
        dialog->show();
    }
}

void dismissWaitDialog() {
    if (Dialog* dialog = findWaitDialog()) {
        dialog->dismiss();
    }
}

// Meant to be called inside the argument of the base class constructor, which is evaluated before
// that constructor runs. A call in the window's own constructor body would come after the base had
// received the layout.
int withRoleAtlas(int layoutId) {
    PlistMgr::addPlist(PlistMgr::E_PLIST_UI_LOGIN);
    return layoutId;
}

void decorateHall(Views window) {
    // Comes before the loop because addGlint builds its action from the same effect id.
    LogicRes::getSingleton()->insertEffectRes(kGlintEffect);
    for (const int id : kGlints) {
        // The cast gives null for a missing view and for one of another class, and both are passed
        // over.
        if (auto* host = dynamic_cast<NodeHostView*>(window.find(id))) {
            addGlint(*host);
        }
    }
    for (const auto& [id, background] : kBackgrounds) {
        if (window.find(id)) {
            window.setBackground(id, background);
        }
    }
    animateLights(window);
    placeWalls(window);
}

void showCareerPictures(Views window, EDT_CAREER career) {
    const auto* pictures = std::ranges::find(kCareerPictures, career, &CareerPictures::career);
    if (pictures == std::end(kCareerPictures)) {
        return;
    }
    window.setImage(kDataPicture, pictures->data);
    window.setImage(kEmblem, pictures->emblem);
    if (window.find(kDifficultyPicture)) {
        window.setImage(kDifficultyPicture, pictures->difficulty);
    }
}

} // namespace login
