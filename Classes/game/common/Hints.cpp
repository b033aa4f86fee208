/*
 * Both helpers stop what the view was already running before they start anew, so they may be
 * called repeatedly on the same view.
 */
#include "game/common/Hints.h"

#include "engine/action/Actions.h"

namespace {

constexpr float kFadeSeconds = 2;
constexpr float kRestSeconds = 1;

} // namespace

void setTwinkling(BlinkBox* box, bool twinkling, unsigned kinds) {
    if (!box) {
        return;
    }
    box->stopTwinKle();
    box->setVisible(twinkling, false);
    if (twinkling) {
        box->makeTwinkle(kinds);
    }
}

void startPulsing(View* view) {
    using namespace engine;
    if (view) {
        // Otherwise a second call would run two endless fades against each other.
        view->stopAllActions();
        view->runAction(repeatForever(sequence(fadeOut(kFadeSeconds), fadeIn(kFadeSeconds), delay(kRestSeconds))));
    }
}
