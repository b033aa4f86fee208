/*
 * A spinner dialog that can close itself after a second, and a manager that shares one spinner per
 * scene. The manager looks the spinner up in the running scene each time instead of keeping it,
 * and m_showing tells whether a wait is in progress. That flag is not a count: one hideDialog ends
 * the wait however many times showDialog was called.
 */
#include "game/common/LoadingDialog.h"

#include "app/Game.h"
#include "app/GameScene.h"
#include "app/GameSceneManager.h"
#include "app/ui/base/View.h"
#include "engine/action/Actions.h"
#include "game/common/TimerRotate.h"
#include "game/common/Views.h"
#include "logic/GlobalEventSet.h"

#include <utility>

namespace {

constexpr int kLayout = 10000041;
constexpr int kSpinnerView = 1;
constexpr float kTurnSeconds = 1;
constexpr float kSpokes = 12;
constexpr float kAutoCloseSeconds = 1;

constexpr float kTimeOutSeconds = 5;
constexpr float kCheckSeconds = 0.5f;
// Each scene keeps the shared spinner under this type, so the manager holds no pointer that could outlive it.
constexpr int kSharedSpinnerType = -1;

GameScene* runningScene() {
    return GameSceneManager::getInstance()->getRunningScene();
}

Dialog* findSharedSpinner() {
    return runningScene() ? runningScene()->getDialogByTag(kSharedSpinnerType) : nullptr;
}

} // namespace

LoadingDialog::LoadingDialog(GameScene* scene, bool autoClose) : Dialog(scene), m_autoClose(autoClose) {
    setContent(kLayout);
}

void LoadingDialog::show() {
    Dialog::show();
    // A dialog that is shown again gets its full second.
    m_elapsed = 0;
    if (View* spinner = Views(getContent()).get(kSpinnerView)) {
        spinner->stopAllActions();
        // Twelve steps of 30 degrees, one every twelfth of a second, make a full turn in a second.
        spinner->runAction(
            engine::repeatForever(TimerRotate::create(kTurnSeconds, 360 / kSpokes, kTurnSeconds / kSpokes)));
    }
}

void LoadingDialog::doUpdate(float dt) {
    if (!m_autoClose) {
        return;
    }
    m_elapsed += dt;
    if (m_elapsed >= kAutoCloseSeconds) {
        m_elapsed = 0;
        dismiss();
    }
}

LoadingDialogManager* LoadingDialogManager::getInstance() {
    static engine::Immortal<LoadingDialogManager> instance;
    return &*instance;
}

LoadingDialogManager::LoadingDialogManager()
    : m_timer(Game::getInstance()->getSchedulerManager().start(kCheckSeconds, 0, [this](float dt) { update(dt); })) {
    m_subscriptions.add(GlobalEventSet::getSingleton(), GlobalEventSet::kScenePaused,
                        {&LoadingDialogManager::clear, this});
}

void LoadingDialogManager::showDialog() {
    if (!runningScene()) {
        return;
    }
    Dialog* spinner = findSharedSpinner();
    if (!spinner) {
        spinner = new LoadingDialog(runningScene(), false);
        spinner->setType(kSharedSpinnerType);
    }
    spinner->show();
    m_showing = true;
    // Showing it again while it is up starts the five seconds afresh.
    m_secondsLeft = kTimeOutSeconds;
}

void LoadingDialogManager::hideDialog() {
    Dialog* spinner = findSharedSpinner();
    // The flag is cleared even if the running scene has no spinner, so the time-out does not go on
    // counting for one that is gone.
    if (std::exchange(m_showing, false) && spinner) {
        spinner->dismiss();
    }
}

void LoadingDialogManager::update(float interval) {
    if (!m_showing) {
        return;
    }
    // The first check may come right after the showing, so the time has to be more than used up.
    m_secondsLeft -= interval;
    // With checks half a second apart, ten bring 5 down to 0 and the eleventh hides the spinner,
    // between 5 and 5.5 seconds after it was shown.
    if (m_secondsLeft < 0) {
        hideDialog();
    }
}

// Left up, the spinner would block the scene for good if that were started again.
void LoadingDialogManager::clear() {
    // Cleared here as well, or update() would go on timing a spinner that is already closed.
    m_showing = false;
    if (Dialog* spinner = findSharedSpinner()) {
        spinner->close();
    }
}
