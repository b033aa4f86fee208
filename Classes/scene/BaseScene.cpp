/*
 * Turns login and map events into loading dialogs, notices and questions, and acts on the player's
 * answers. Each notice or question passes through showQuestion, which marks the dialog with a
 * DialogType; the click handlers read it back to choose between quitting, reconnecting and
 * returning to the launcher scene. The subscriptions and the module container last from onStart to
 * onPause, so a subclass that overrides either has to call the base.
 */
#include "scene/BaseScene.h"

#include "app/Game.h"
#include "app/GameSceneManager.h"
#include "app/ui/widget/FrameLayout.h"
#include "battle/BattleUpdater.h"
#include "game/common/LoadingDialog.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicGuide/LogicGuide.h"
#include "logic/logicLogin/LogicLogin.h"
#include "logic/logicMap/LogicMap.h"
#include "scene/ModuleManager.h"
#include "util/CommonTexts.h"

namespace {

enum Text {
    kLeaveText = 50047,
    kNoticeButtonText = 50048,
    kForcedOfflineText = 60001,
    kDisconnectedText = 60002,
    kExitText = 60005,
    kReconnectTitleText = 60077,
    kReconnectText = 60078,
    kReconnectButtonText = 60079,
};

constexpr float kBackKeyLockSeconds = 0.35f;

} // namespace

// Two separate dialogs, so the end of a map transfer closes its own and leaves the other alone.
BaseScene::BaseScene()
    : m_loadingDialog(new LoadingDialog(this, false)), m_transferDialog(new LoadingDialog(this, false)) {
    // A victory's slow motion may still be running.
    Game::getInstance()->setActionRate(1);
    BattleUpdater::getInstance()->setTimeScale(1);
}

ViewGroup* BaseScene::createRootFrame() {
    auto* frame = new FrameLayout(this);
    frame->setLayoutParams({LayoutParams::kMatchParent, LayoutParams::kMatchParent});
    return frame;
}

void BaseScene::onStart() {
    LogicLogin* login = LogicLogin::getSingleton();
    m_whileStarted.add(login, LogicLogin::kReconnectOffered, {&BaseScene::onReconnectQuery, this});
    m_whileStarted.add(login, LogicLogin::kDisconnected, {&BaseScene::onDisconnect, this});
    m_whileStarted.add(login, LogicLogin::kForcedOffline, {&BaseScene::onForceOffline, this});
    m_whileStarted.add(login, LogicLogin::kReconnected, {&BaseScene::onReEnterResp, this});

    m_whileStarted.add(LogicMap::getSingleton(), LogicMap::kTransmitting, {&BaseScene::onTransmitting, this});
    m_whileStarted.add(LogicMap::getSingleton(), LogicMap::kTransmitOver, {&BaseScene::onTransmitOver, this});
    // Set before the event below, so that a listener that opens a window finds the container in
    // place.
    ModuleManager::getSingleton()->setContainer(getModuleContainer());
    GlobalEventSet::getSingleton()->fireEvent(GlobalEventSet::kSceneStarted);
}

void BaseScene::onPause() {
    // Unsubscribes first, so that nothing fired while the scene winds down reaches its handlers.
    m_whileStarted.clear();
    GlobalEventSet::getSingleton()->fireEvent(GlobalEventSet::kScenePaused);
    // The windows are hidden while their container is still known.
    ModuleManager::getSingleton()->hideAll();
    ModuleManager::getSingleton()->clearContainer();
}

void BaseScene::onDisconnect() {
    m_loadingDialog->dismiss();
    m_transferDialog->dismiss();
    showNotice(getLossText(), kDisconnected);
}

int BaseScene::getLossText() const {
    return kDisconnectedText;
}

void BaseScene::onForceOffline() {
    m_loadingDialog->dismiss();
    showNotice(kForcedOfflineText, kForcedOffline);
}

void BaseScene::onReEnterResp() {
    m_loadingDialog->dismiss();
}

void BaseScene::onReconnectQuery() {
    showQuestion(DialogCommon::createLeftRightDialog(this, clientText(kReconnectTitleText), clientText(kReconnectText),
                                                     clientText(kLeaveText), clientText(kReconnectButtonText)),
                 kReconnect);
}

void BaseScene::onTransmitting() {
    if (isStarted()) {
        m_transferDialog->show();
    }
}

void BaseScene::onTransmitOver() {
    if (isStarted()) {
        m_transferDialog->dismiss();
    }
}

void BaseScene::onBackKeyClicked() {
    if (isBackKeyLocked()) {
        return;
    }
    // While the guide runs, its windows stay: the key only offers to leave the game.
    if (!LogicGuide::getSingleton()->isSkipGuide() ||
        (!closeTopDialog() && !ModuleManager::getSingleton()->closeTopModule())) {
        // Outside the guide, one press closes one thing: a dialog is tried first, a module only
        // when no dialog closed, and this question comes when neither did.
        showExitDialog();
    }
    lockBackKey();
}

void BaseScene::lockBackKey() {
    // The timer's callback is empty because only isRunning matters. A second press after 0.2
    // seconds is ignored, one after 0.4 seconds counts.
    m_backKeyLock = getSchedulerManager().start(SchedulerManager::kOnce, kBackKeyLockSeconds, [](float) {});
}

void BaseScene::showExitDialog() {
    // Made once and reused, so a subclass can tell from getExitDialog whether it has ever been
    // shown.
    if (!m_exitDialog) {
        m_exitDialog = DialogCommon::createLeftRightDialog(this, clientText(kExitText), clientText(kCancelText),
                                                           clientText(kConfirmText));
        m_exitDialog->highlightLeftButton();
    }
    // During the guide the back key does not try closeTopDialog, so this is how a second press
    // takes the question away.
    if (m_exitDialog->isShow()) {
        m_exitDialog->dismiss();
    } else {
        showQuestion(m_exitDialog, kExit);
    }
}

void BaseScene::showNotice(int textId, DialogType type) {
    showQuestion(DialogCommon::createMidlleDialog(this, clientText(textId), clientText(kNoticeButtonText)), type);
}

void BaseScene::showQuestion(DialogCommon* dialog, DialogType type) {
    dialog->setType(type);
    // Without an answer, the player would be left in a world that no longer answers.
    dialog->setClosedByBackKey(type == kExit);
    dialog->setListener(this);
    dialog->show();
}

void BaseScene::onClickLeft(DialogCommon* dialog) {
    // Left means leaving in the reconnect question. In the exit question it is Cancel, which needs
    // no action here.
    if (dialog->getType() == kReconnect) {
        returnToLogin(dialog);
    }
}

void BaseScene::onClickMiddle(DialogCommon* dialog) {
    // Other types are passed over, so a subclass can forward its own dialogs' answers without
    // effect.
    if (dialog->getType() == kDisconnected || dialog->getType() == kForcedOffline) {
        returnToLogin(dialog);
    }
}

void BaseScene::onClickRight(DialogCommon* dialog) {
    if (dialog->getType() == kExit) {
        // The disconnect is requested before the scenes finish. No scene is started afterwards,
        // unlike in returnToLogin, so this ends the game.
        LogicLogin::getSingleton()->requestDisconnectGameServer(false);
        GameSceneManager::getInstance()->finishAllScenes();
    } else if (dialog->getType() == kReconnect) {
        LogicLogin::getSingleton()->requestReconnect();
    }
}

void BaseScene::returnToLogin(DialogCommon* dialog) {
    dialog->dismiss();
    // Comes before startScene, or the launcher scene would be finished along with the rest.
    GameSceneManager::getInstance()->finishAllScenes();
    startScene(Game::getInstance()->getLaucherSceneID());
    GlobalEventSet::getSingleton()->fireEvent(GlobalEventSet::kRoleChanged);
}
