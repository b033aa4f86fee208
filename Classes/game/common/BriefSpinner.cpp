/*
 * Keeps at most one spinner per scene by looking it up under a fixed type before making one, so
 * repeated calls show the same dialog.
 */
#include "game/common/BriefSpinner.h"
#include "app/GameScene.h"
#include "app/GameSceneManager.h"
#include "game/common/LoadingDialog.h"

namespace {
// Each scene keeps its one under this type.
constexpr int kBriefSpinnerType = -2;
} // namespace

void showBriefSpinner() {
    if (GameScene* scene = GameSceneManager::getInstance()->getRunningScene()) {
        Dialog* spinner = scene->getDialogByTag(kBriefSpinnerType);
        if (!spinner) {
            spinner = new LoadingDialog(scene, true);
            // Without this type, neither the next call nor hideBriefSpinner would find the dialog.
            spinner->setType(kBriefSpinnerType);
        }
        spinner->show();
    }
}

void hideBriefSpinner() {
    const GameScene* scene = GameSceneManager::getInstance()->getRunningScene();
    // Does nothing without a running scene or a spinner in it.
    if (Dialog* spinner = scene ? scene->getDialogByTag(kBriefSpinnerType) : nullptr) {
        spinner->dismiss();
    }
}
