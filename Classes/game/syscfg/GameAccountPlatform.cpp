/*
 * Turns each button into one call on the listener followed by closing, with the back key counting
 * as a cancel.
 */
#include "game/syscfg/GameAccountPlatform.h"

namespace {

constexpr int kLayout = 10000172;
enum ViewId { kFacebook = 1, kGoogle = 2, kCancel = 3 };

const ModuleRegistration<GameAccountPlatform> registration(MODULE_ACCOUNT_PLATFORM);

} // namespace

GameAccountPlatform::GameAccountPlatform() : GameWindow(kLayout) {
    onTap(kFacebook, [this] { answer(&Listener::onFacebookClicked); });
    onTap(kGoogle, [this] { answer(&Listener::onGoogleClicked); });
    onTap(kCancel, [this] { answer(&Listener::onCancel); });
}

bool GameAccountPlatform::onBackKeyClose() {
    answer(&Listener::onCancel);
    return true;
}

// The listener is told before the window closes; without one, the choice has no effect beyond
// closing.
void GameAccountPlatform::answer(void (Listener::*choice)()) {
    if (m_listener) {
        (m_listener->*choice)();
    }
    close();
}
